// Rules, declarations and nested rules as today's syntax reads them, and texts that a parser
// must take without recursion or rescanning: deep nesting, long runs of nested rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixed_random.h"
#include "lowering/component_serializer.h"
#include "lowering/syntax/parser.h"
#include "parsed_text.h"

namespace orv::lowering {
namespace {

// Each item as "name: value" (with " !" when important) or "rule <prelude> {...}".
std::vector<std::string> describe(const std::vector<BlockItem>& items) {
  std::vector<std::string> lines;
  for (const BlockItem& item : items) {
    if (item.isDeclaration) {
      lines.push_back(std::string(item.declaration.name) + ": " + std::string(item.declaration.value.source()) +
                      (item.declaration.important ? " !" : ""));
    } else {
      lines.push_back((item.rule.isAtRule ? "@" + std::string(item.rule.name) + " " : "rule ") +
                      std::string(trimWhitespace(item.rule.prelude).source()) +
                      (item.rule.block != nullptr ? " " + std::string(item.rule.block->source()) : ";"));
    }
  }
  return lines;
}

TEST(SyntaxParser, BlockContentsHoldDeclarationsAndNestedRulesInOrder) {
  const ParsedText parsed(
      "{ color: red; &:hover { color: blue } a:hover{b:c} margin : 0 1px ! important;"
      " --v: {a:b}; @media print { x: y } .x{} div { } top:1px; bad;"
      // A {} block is a value only alone, "!important" after it; else the text reads as a rule.
      " b1: {x} !important; b2: {x} y; b3: {x} ! y; b4: {x} !important z; }");
  std::vector<BlockItem> items;
  parseBlockContents(childrenOf(parsed.values[0]), items);
  const std::vector<std::string> expected = {"color: red",         "rule &:hover { color: blue }",
                                             "rule a:hover {b:c}", "margin: 0 1px !",
                                             "--v: {a:b}",         "@media print { x: y }",
                                             "rule .x {}",         "rule div { }",
                                             "top: 1px",           "b1: {x} !",
                                             "rule b2: {x}",       "rule b3: {x}",
                                             "rule b4: {x}"};
  EXPECT_EQ(describe(items), expected);
}

TEST(SyntaxParser, BlockContentsOfAWholeTextPassOverAStrayBrace) {
  const ParsedText parsed("a: b } c: d; } .x { } }");
  std::vector<BlockItem> items;
  parseBlockContents(parsed.all(), items);
  const std::vector<std::string> expected = {"a: b", "c: d", "rule .x { }"};
  EXPECT_EQ(describe(items), expected);
}

TEST(SyntaxParser, DeclarationsViewTheirTextWithoutTheEndingSemicolon) {
  const ParsedText parsed("a{ font : 12pt  Arial !IMPORTANT ; x:; }");
  std::vector<Rule> rules;
  parseStylesheet(parsed.all(), rules);
  ASSERT_EQ(rules.size(), 1u);
  EXPECT_EQ(rules[0].source, "a{ font : 12pt  Arial !IMPORTANT ; x:; }");
  std::vector<BlockItem> items;
  parseBlockContents(childrenOf(*rules[0].block), items);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].declaration.source, "font : 12pt  Arial !IMPORTANT");
  EXPECT_EQ(items[0].declaration.value.source(), "12pt  Arial");
  EXPECT_TRUE(items[0].declaration.important);
  EXPECT_EQ(items[1].declaration.source, "x:");
  EXPECT_TRUE(items[1].declaration.value.empty());
}

TEST(SyntaxParser, TopLevelSkipsHtmlCommentsAndReadsAtRulesToTheirEnd) {
  const ParsedText parsed("<!-- @import url(x.css); a { b: c } --> @media print { p { d: e } } @font-face{} } q {}");
  std::vector<Rule> rules;
  parseStylesheet(parsed.all(), rules);
  ASSERT_EQ(rules.size(), 5u);
  EXPECT_EQ(rules[0].name, "import");
  EXPECT_EQ(rules[0].block, nullptr);
  EXPECT_EQ(rules[0].source, "@import url(x.css);");
  EXPECT_FALSE(rules[1].isAtRule);
  EXPECT_EQ(rules[2].name, "media");
  std::vector<Rule> inner;
  parseRuleList(childrenOf(*rules[2].block), inner);
  ASSERT_EQ(inner.size(), 1u);
  EXPECT_EQ(inner[0].prelude.source(), "p ");
  // The stray "}" at the top level belongs to the next rule's selector, as browsers read it.
  EXPECT_EQ(rules[4].prelude.source(), "} q ");
}

TEST(SyntaxParser, DeepNestingNeedsNoRecursion) {
  constexpr int kDepth = 100000;
  const std::string text = std::string(kDepth, '{') + "a" + std::string(kDepth / 2, '}');
  const ParsedText parsed(std::move(text));
  ASSERT_EQ(parsed.values.size(), static_cast<std::size_t>(kDepth) + 1);
  EXPECT_EQ(parsed.values[0].size, static_cast<std::size_t>(kDepth) + 1);
  EXPECT_TRUE(parsed.values[0].unclosed);
  EXPECT_FALSE(parsed.values[kDepth - 1].unclosed);
  EXPECT_EQ(parsed.values[0].source().size(), parsed.text.size());
  std::string serialized;
  serialize(parsed.all(), serialized);
  EXPECT_EQ(serialized, parsed.text);
  std::vector<BlockItem> items;
  parseBlockContents(childrenOf(parsed.values[0]), items);
  // The one block inside is a rule with an empty selector, as the syntax reads it.
  ASSERT_EQ(items.size(), 1u);
  EXPECT_TRUE(items[0].rule.prelude.empty());
}

TEST(SyntaxParser, RunsOfNestedRulesThatStartLikeDeclarationsAreReadOnce) {
  // Each "a:hover{}" first reads as a declaration up to its block; the declaration reading
  // must stop there, not at the far ";", or the text would be read once per rule.
  std::string text = "{";
  constexpr int kRules = 20000;
  for (int i = 0; i < kRules; ++i) text += "a:hover{b:c} ";
  text += "}";
  const ParsedText parsed(std::move(text));
  std::vector<BlockItem> items;
  parseBlockContents(childrenOf(parsed.values[0]), items);
  ASSERT_EQ(items.size(), static_cast<std::size_t>(kRules));
  EXPECT_FALSE(items.back().isDeclaration);
}

bool within(std::string_view part, std::string_view text) {
  return part.empty() || (part.data() >= text.data() && part.data() + part.size() <= text.data() + text.size());
}

TEST(SyntaxParser, RandomTextsParseToRulesAndDeclarationsWithinTheText) {
  // Every way to read a text, on texts of the characters that shape rules: each ends, and each
  // rule and declaration views the text.
  constexpr std::string_view kPieces[] = {"a",  "--x", ":",         ";", "{",  "}",    "(",   ")", "[",  "]",   " ",
                                          "@m", "!",   "important", "&", ".c", "<!--", "-->", "'", "\\", "1px", ","};
  FixedRandom random(99);
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    const std::uint32_t pieces = random(30);
    for (std::uint32_t i = 0; i < pieces; ++i) text += kPieces[random(std::size(kPieces))];
    const ParsedText parsed(text);
    std::vector<Rule> rules;
    parseStylesheet(parsed.all(), rules);
    parseRuleList(parsed.all(), rules);
    std::vector<BlockItem> items;
    parseBlockContents(parsed.all(), items);
    for (const Rule& rule : rules) {
      ASSERT_TRUE(within(rule.source, parsed.text)) << text;
      if (rule.block != nullptr) parseBlockContents(childrenOf(*rule.block), items);
    }
    for (const BlockItem& item : items) {
      ASSERT_TRUE(within(item.isDeclaration ? item.declaration.source : item.rule.source, parsed.text)) << text;
      if (item.isDeclaration) {
        ASSERT_TRUE(within(item.declaration.value.source(), item.declaration.source)) << text;
      }
    }
    Declaration declaration;
    if (parseDeclaration(parsed.all(), declaration)) {
      ASSERT_TRUE(within(declaration.source, parsed.text)) << text;
    }
  }
}

TEST(SyntaxSerializer, EscapesAndSeparatesWhatWouldReadOtherwise) {
  struct Case {
    std::string_view css;
    std::string_view text;
  };
  const Case cases[] = {
      {"a/**/b", "a/**/b"},       {"1/**/px", "1/**/px"},         {"#x/**/-y", "#x/**/-y"},
      {"\\31 a", "\\31 a"},       {"-\\31 a", "-\\31 a"},         {"\\-", "\\-"},
      {"a\\ b", "a\\ b"},         {"1\\65 3", "1\\65 3"},         {"\"a\\\"b\\\\\"", "\"a\\\"b\\\\\""},
      {"'it''s'", "\"it\"\"s\""}, {"url( x\\)y )", "url(x\\)y)"}, {"f(a [b {c", "f(a [b {c"},
      {"a  \t\n b", "a b"},       {"\\-\\->", "--/**/>"},         {"<!\\-\\-x", "<!/**/--x"},
  };
  for (const Case& c : cases) {
    const ParsedText parsed{std::string(c.css)};
    std::string out;
    serialize(parsed.all(), out);
    EXPECT_EQ(out, c.text) << c.css;
  }
}

// What a value reads as, to compare texts by: its kind, token, flags and decoded parts.
std::string describeValues(const ParsedText& parsed) {
  std::string out;
  for (const ComponentValue& value : parsed.values) {
    const Token& token = value.token;
    out += std::to_string(static_cast<int>(value.kind)) + "/" + std::to_string(static_cast<int>(token.type)) + "/" +
           std::to_string(value.size) + (token.isInteger ? "i" : "") + (token.isIdHash ? "h" : "") + "[" +
           std::string(token.value) + "|" + std::string(token.unit) + "|" + std::to_string(token.number) + "]";
  }
  return out;
}

TEST(SyntaxSerializer, RandomTextsReadBackTheSame) {
  // Texts of the characters that make CSS tokens, from a fixed seed: each serialized text reads
  // as the same values again.
  constexpr std::string_view kAlphabet = "aZ-_09.+e%#@\\ \n'\"()[]{},:;!/*<>u\x80\xC3\xA9";
  FixedRandom random(12345);
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    const std::uint32_t length = random(24);
    for (std::uint32_t i = 0; i < length; ++i) text += kAlphabet[random(kAlphabet.size())];
    const ParsedText parsed(text);
    std::string serialized;
    serialize(parsed.all(), serialized);
    const ParsedText again(serialized);
    ASSERT_EQ(describeValues(again), describeValues(parsed)) << "text: " << text << "\nserialized: " << serialized;
  }
}

}  // namespace
}  // namespace orv::lowering
