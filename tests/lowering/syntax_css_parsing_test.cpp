// The public css-parsing-tests (../shared/css-parsing-tests) through the tokenizer and parser.
// They follow the 2013 draft of CSS Syntax; where today's syntax reads a case otherwise, the
// expected result is adjusted by one of the named exceptions below before comparing.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "lowering/component_serializer.h"
#include "lowering/syntax/parser.h"
#include "parsed_text.h"
#include "support/shared_files.h"

namespace orv::lowering {
namespace {

using Json = nlohmann::json;

// --- The tree as the tests write it --------------------------------------------------------

Json valueJson(const ComponentValue& value);

Json listJson(ComponentRange values) {
  Json list = Json::array();
  for (const ComponentValue& value : values) list.push_back(valueJson(value));
  return list;
}

Json appendChildren(Json head, const ComponentValue& value) {
  for (const ComponentValue& child : childrenOf(value)) head.push_back(valueJson(child));
  return head;
}

Json numericJson(const char* kind, const Token& token) {
  Json json = {kind, std::string(token.value), token.number, token.isInteger ? "integer" : "number"};
  if (token.type == TokenType::Dimension) json.push_back(std::string(token.unit));
  return json;
}

Json valueJson(const ComponentValue& value) {
  const Token& token = value.token;
  const std::string text(token.value);
  if (value.kind == ComponentKind::Function) return appendChildren({"function", text}, value);
  if (value.kind == ComponentKind::Block) {
    const char* brackets = token.type == TokenType::LeftBrace     ? "{}"
                           : token.type == TokenType::LeftBracket ? "[]"
                                                                  : "()";
    return appendChildren({brackets}, value);
  }
  switch (token.type) {
    case TokenType::Ident:
      return {"ident", text};
    case TokenType::AtKeyword:
      return {"at-keyword", text};
    case TokenType::Hash:
      return {"hash", text, token.isIdHash ? "id" : "unrestricted"};
    case TokenType::String:
      return {"string", text};
    case TokenType::Url:
      return {"url", text};
    case TokenType::BadString:
      return {"error", "bad-string"};
    case TokenType::BadUrl:
      return {"error", "bad-url"};
    case TokenType::Number:
      return numericJson("number", token);
    case TokenType::Percentage:
      return numericJson("percentage", token);
    case TokenType::Dimension:
      return numericJson("dimension", token);
    case TokenType::Whitespace:
      return " ";
    case TokenType::RightBrace:
    case TokenType::RightBracket:
    case TokenType::RightParen:
      return {"error", std::string(token.source)};
    default:
      // Delims and the punctuation are their text.
      return std::string(token.source);
  }
}

Json ruleJson(const Rule& rule) {
  if (!rule.isAtRule) return {"qualified rule", listJson(rule.prelude), listJson(childrenOf(*rule.block))};
  return {"at-rule", std::string(rule.name), listJson(rule.prelude),
          rule.block == nullptr ? Json(nullptr) : listJson(childrenOf(*rule.block))};
}

Json declarationJson(const Declaration& declaration) {
  return {"declaration", std::string(declaration.name), listJson(declaration.value), declaration.important};
}

// --- The parsing steps the files test ------------------------------------------------------

const Json kError = {"error", "invalid"};

Json componentValueList(const std::string& css) { return listJson(ParsedText(css).all()); }

Json oneComponentValue(const std::string& css) {
  const ParsedText parsed(css);
  const ComponentRange trimmed = trimWhitespace(parsed.all());
  if (trimmed.empty()) return kError;
  if (trimmed.first() + trimmed.first()->size != trimmed.last()) return kError;
  return valueJson(*trimmed.first());
}

Json declarationList(const std::string& css) {
  const ParsedText parsed(css);
  std::vector<BlockItem> items;
  parseBlockContents(parsed.all(), items);
  Json list = Json::array();
  for (const BlockItem& item : items)
    list.push_back(item.isDeclaration ? declarationJson(item.declaration) : ruleJson(item.rule));
  return list;
}

Json oneDeclaration(const std::string& css) {
  const ParsedText parsed(css);
  Declaration declaration;
  if (!parseDeclaration(parsed.all(), declaration)) return kError;
  return declarationJson(declaration);
}

Json rules(const std::string& css, bool stylesheet) {
  const ParsedText parsed(css);
  std::vector<Rule> found;
  if (stylesheet) {
    parseStylesheet(parsed.all(), found);
  } else {
    parseRuleList(parsed.all(), found);
  }
  Json list = Json::array();
  for (const Rule& rule : found) list.push_back(ruleJson(rule));
  return list;
}

// One rule and nothing else but white space.
Json oneRule(const std::string& css) {
  const ParsedText parsed(css);
  std::vector<Rule> found;
  parseRuleList(parsed.all(), found);
  const std::string_view rest = trimWhitespace(parsed.all()).source();
  if (found.size() != 1 || found[0].source != rest) return kError;
  return ruleJson(found[0]);
}

// --- Today's syntax against the 2013 draft ---------------------------------------------------

// Exception "match tokens": ~= |= ^= $= *= and || are no tokens any more but two delims.
void splitMatchTokens(Json& list);

void normaliseValue(Json& value) {
  if (!value.is_array() || value.empty() || !value[0].is_string()) return;
  const std::string head = value[0];
  const std::size_t first = head == "function" ? 2 : (head == "{}" || head == "[]" || head == "()") ? 1 : value.size();
  if (first >= value.size()) return;
  Json children(value.begin() + static_cast<std::ptrdiff_t>(first), value.end());
  splitMatchTokens(children);
  Json rebuilt(value.begin(), value.begin() + static_cast<std::ptrdiff_t>(first));
  for (Json& child : children) rebuilt.push_back(std::move(child));
  value = std::move(rebuilt);
}

void splitMatchTokens(Json& list) {
  Json result = Json::array();
  for (Json& value : list) {
    if (value.is_string()) {
      const std::string text = value;
      if (text == "~=" || text == "|=" || text == "^=" || text == "$=" || text == "*=" || text == "||") {
        result.push_back(text.substr(0, 1));
        result.push_back(text.substr(1));
        continue;
      }
    }
    normaliseValue(value);
    result.push_back(std::move(value));
  }
  list = std::move(result);
}

bool mentions(const Json& json, std::string_view word) {
  if (json.is_string()) return json.get<std::string>() == word;
  if (json.is_array())
    for (const Json& item : json)
      if (mentions(item, word)) return true;
  return false;
}

// Numbers compare to a relative 1e-9: the tests print them in decimal.
bool sameJson(const Json& a, const Json& b) {
  if (a.is_number() && b.is_number()) {
    const double x = a.get<double>();
    const double y = b.get<double>();
    return x == y || std::fabs(x - y) <= 1e-9 * std::max(std::fabs(x), std::fabs(y));
  }
  if (a.is_array() && b.is_array()) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (!sameJson(a[i], b[i])) return false;
    return true;
  }
  return a == b;
}

enum class Shape { ValueList, OneValue, RuleList, OneItem };

// Exception "end-of-file errors": the tokenizer does not report the end of the text inside a
// string or url(), so the tests' ["error", "eof-in-string"] and ["error", "eof-in-url"]
// markers after such a token are left out.
void dropEndOfFileErrors(Json& json) {
  if (!json.is_array()) return;
  Json kept = Json::array();
  for (Json& item : json) {
    if (item == Json{"error", "eof-in-string"} || item == Json{"error", "eof-in-url"}) continue;
    dropEndOfFileErrors(item);
    kept.push_back(std::move(item));
  }
  json = std::move(kept);
}

// Exception "trimmed values": a declaration's value no longer keeps the white space after the
// ":" and at its end (before "!important" too).
void trimDeclarationValue(Json& item) {
  if (!item.is_array() || item.size() != 4 || item[0] != "declaration") return;
  Json& value = item[2];
  while (!value.empty() && value.front() == " ") value.erase(value.begin());
  while (!value.empty() && value.back() == " ") value.erase(value.end() - 1);
}

// Cases today's syntax reads otherwise, by the input, with today's result.
struct TodaysResult {
  std::string_view file;
  std::string_view input;
  std::string_view result;
  std::string_view reason;
};
constexpr TodaysResult kTodaysResults[] = {
    {"declaration_list.json", "@ media screen { div{;}} a:b;; @media print{div{",
     R"([["qualified rule",["@"," ",["ident","media"]," ",["ident","screen"]," "],[" ",["ident","div"],["{}",";"]]],)"
     R"(["declaration","a",[["ident","b"]],false],["at-rule","media",[" ",["ident","print"]],[["ident","div"],["{}"]]]])",
     "what does not read as a declaration in a block reads as a nested rule, no longer skipped to the next \";\""},
    {"one_declaration.json", "foo:;", R"(["declaration","foo",[],false])", "a declaration ends at a \";\""},
    {"one_declaration.json", "foo:;bar:;", R"(["declaration","foo",[],false])", "a declaration ends at a \";\""},
    {"one_declaration.json", "foo: 9000 @bar{ !important", R"(["error","invalid"])",
     "a value holding a {} block beside other values is no declaration (it may read as a nested rule)"},
};

// The expected result as today's syntax gives it.
void normaliseExpected(Json& expected, Shape shape) {
  dropEndOfFileErrors(expected);
  // Exception "errors": the parser recovers without reporting, so the ["error", "invalid"]
  // items of rule and declaration lists are left out, and a lone result's kind of error
  // ("empty", "invalid", "extra-input") is not told apart.
  if (expected.is_array() && expected.size() == 2 && expected[0] == "error" && shape != Shape::ValueList &&
      !(expected[1] == "bad-string" || expected[1] == "bad-url")) {
    expected = kError;
    return;
  }
  if (shape == Shape::ValueList) {
    splitMatchTokens(expected);
  } else if (shape == Shape::OneValue) {
    Json wrapped = Json::array({expected});
    splitMatchTokens(wrapped);
    expected = wrapped[0];
  } else if (shape == Shape::RuleList) {
    Json kept = Json::array();
    for (Json& item : expected) {
      if (item == kError) continue;
      trimDeclarationValue(item);
      kept.push_back(std::move(item));
    }
    expected = std::move(kept);
  } else {
    trimDeclarationValue(expected);
  }
}

struct Case {
  std::string input;
  Json expected;
};

std::vector<Case> readCases(const std::string& text) {
  const Json pairs = Json::parse(text);
  std::vector<Case> cases;
  for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) cases.push_back({pairs[i].get<std::string>(), pairs[i + 1]});
  return cases;
}

template <typename Parse>
void runFile(std::string_view file, const std::string& text, Shape shape, Parse parse) {
  int compared = 0;
  std::vector<std::string_view> unused;
  for (const TodaysResult& exception : kTodaysResults)
    if (exception.file == file) unused.push_back(exception.input);
  for (Case& c : readCases(text)) {
    bool today = false;
    for (const TodaysResult& exception : kTodaysResults) {
      if (exception.file != file || exception.input != c.input) continue;
      c.expected = Json::parse(exception.result);
      today = true;
      std::erase(unused, exception.input);
    }
    // Exception "unicode-range": today's tokenizer has no unicode-range token (U+... reads as
    // an ident, numbers and dimensions), so the cases that expect one are not compared.
    if (mentions(c.expected, "unicode-range")) continue;
    if (!today) normaliseExpected(c.expected, shape);
    const Json actual = parse(c.input);
    EXPECT_TRUE(sameJson(actual, c.expected)) << "input:    " << Json(c.input).dump()
                                              << "\nexpected: " << c.expected.dump() << "\nactual:   " << actual.dump();
    ++compared;
  }
  EXPECT_GT(compared, 0);
  for (const std::string_view input : unused) ADD_FAILURE() << "no case of " << file << " has the input " << input;
}

#define ORV_PARSING_TEST(name, file, shape, parse)                \
  TEST(SyntaxCssParsingTests, name) {                             \
    ORVTEST_READ_SHARED_OR_SKIP(text, "css-parsing-tests/" file); \
    runFile(file, text, shape, parse);                            \
  }

ORV_PARSING_TEST(ComponentValueList, "component_value_list.json", Shape::ValueList, componentValueList)
ORV_PARSING_TEST(OneComponentValue, "one_component_value.json", Shape::OneValue, oneComponentValue)
ORV_PARSING_TEST(DeclarationList, "declaration_list.json", Shape::RuleList, declarationList)
ORV_PARSING_TEST(OneDeclaration, "one_declaration.json", Shape::OneItem, oneDeclaration)
ORV_PARSING_TEST(OneRule, "one_rule.json", Shape::OneItem, oneRule)
ORV_PARSING_TEST(RuleList, "rule_list.json", Shape::RuleList, [](const std::string& css) { return rules(css, false); })
ORV_PARSING_TEST(Stylesheet, "stylesheet.json", Shape::RuleList,
                 [](const std::string& css) { return rules(css, true); })

// Serializing the values of every case and reading the text again gives the same values: the
// serializer escapes and separates what must be.
TEST(SyntaxCssParsingTests, SerializedValuesReadBackTheSame) {
  ORVTEST_READ_SHARED_OR_SKIP(text, "css-parsing-tests/component_value_list.json");
  for (const Case& c : readCases(text)) {
    const ParsedText parsed(c.input);
    std::string serialized;
    serialize(parsed.all(), serialized);
    const Json again = componentValueList(serialized);
    EXPECT_TRUE(sameJson(again, listJson(parsed.all())))
        << "input: " << Json(c.input).dump() << "\nserialized: " << Json(serialized).dump();
  }
}

}  // namespace
}  // namespace orv::lowering
