#include "lowering/selector_lowering.h"

#include <array>
#include <string_view>

#include "css/model/arena.h"
#include "lowering/component_cursor.h"
#include "lowering/nesting_limit.h"
#include "lowering/syntax/parser.h"

namespace orv::lowering {
namespace {

// Stands for "&" while a nested selector is built; no token of a selector holds it.
constexpr char kParentMark = '\x01';

// A decoded name stands as the filter's name only where it holds name characters alone, which
// read back as they are; elsewhere the escape stays as written.
bool decodedIsPlain(std::string_view decoded) {
  for (const char c : decoded) {
    const auto byte = static_cast<unsigned char>(c);
    const bool nameCharacter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                               c == '_' || byte >= 0x80;
    if (!nameCharacter) return false;
  }
  return true;
}

// A control byte the reader drops, as it drops the others; leaving it out here also keeps it
// from reading as the mark that stands for "&".
void appendWithoutMark(std::string_view text, std::string& out) {
  for (const char c : text)
    if (c != kParentMark) out += c;
}

void appendSpace(std::string& out) {
  if (!out.empty() && out.back() != ' ') out += ' ';
}

void writeValue(const ComponentValue& value, std::string& out);

void writeRange(ComponentRange range, std::string& out) {
  for (const ComponentValue& value : range) writeValue(value, out);
}

// Only for a selector that reads back alike: every block and function closed, no {} block.
void writeValue(const ComponentValue& value, std::string& out) {
  const Token& token = value.token;
  switch (value.kind) {  // untestable: every kind has its case
    case ComponentKind::Function:
      out += decodedIsPlain(token.value) ? token.value : token.source.substr(0, token.source.size() - 1);
      out += '(';
      writeRange(childrenOf(value), out);
      out += ')';
      return;
    case ComponentKind::Block:
      out += token.source;
      writeRange(childrenOf(value), out);
      out += token.type == TokenType::LeftBracket ? ']' : ')';
      return;
    case ComponentKind::Preserved:
      break;
  }
  switch (token.type) {
    case TokenType::Whitespace:
      appendSpace(out);
      return;
    case TokenType::Ident:
      out += decodedIsPlain(token.value) ? token.value : token.source;
      return;
    case TokenType::Hash:
      if (decodedIsPlain(token.value)) {
        out += '#';
        out += token.value;
      } else {
        out += token.source;
      }
      return;
    case TokenType::Delim:
      if (isDelim(value, '&')) {
        out += kParentMark;
      } else {
        appendWithoutMark(token.source, out);
      }
      return;
    default:
      appendWithoutMark(token.source, out);
      return;
  }
}

// Whether writing the text token by token would give it back unchanged: no escape or zero byte
// to decode, no comment to drop, no "&" to stand for parents nor byte that stands for it, every
// blank a single space.
bool writesAsItStands(std::string_view text) {
  static constexpr std::array<bool, 256> kRewritten = [] {
    std::array<bool, 256> rewritten{};
    for (const char c : {'\\', '\0', '/', '&', kParentMark, '\t', '\n', '\r', '\f'})
      rewritten[static_cast<unsigned char>(c)] = true;
    return rewritten;
  }();
  for (const char c : text)
    if (kRewritten[static_cast<unsigned char>(c)]) return false;
  return text.find("  ") == std::string_view::npos;
}

// Whether ":is(...)" here may be replaced by each of its arguments as text: where it begins a
// compound, or where every argument is a compound itself.
bool expandableHere(const std::string& before, ComponentRange arguments) {
  if (before.empty() || before.back() == ' ' || before.back() == '>' || before.back() == '+' || before.back() == '~')
    return true;
  bool compounds = true;
  forEachCommaPart(arguments, [&](ComponentRange argument) {
    // Read as the argument is written: without the control bytes left out, so that a blank
    // beside one counts only between the argument's other values.
    bool begun = false;
    bool blank = false;
    for (const ComponentValue& value : argument) {
      if (isDelim(value, kParentMark)) continue;
      if (value.token.type == TokenType::Whitespace) {
        blank = begun;
        continue;
      }
      if (blank || isDelim(value, '>') || isDelim(value, '+') || isDelim(value, '~')) compounds = false;
      begun = true;
    }
  });
  return compounds;
}

// The list function a ":" begins, where it is :is() or :where(); else null.
const ComponentValue* listFunctionAfter(const ComponentValue& colon, const ComponentValue* end) {
  if (colon.token.type != TokenType::Colon) return nullptr;
  const ComponentValue* next = &colon + colon.size;
  if (next == end || !(isFunction(*next, "is") || isFunction(*next, "where"))) return nullptr;
  return next;
}

// The texts one selector stands for: several where it holds :is() or :where() lists. False when
// they would be more than the limit.
bool expandInto(ComponentRange part, std::vector<std::string>& alternatives, int depth) {
  alternatives.assign(1, std::string());
  for (const ComponentValue* at = part.first(); at != part.last(); at += at->size) {
    const ComponentValue* list = listFunctionAfter(*at, part.last());
    // Lists nested deeper than conditions may be keep the whole selector as written, so that
    // lowering it again expands nothing more.
    if (list != nullptr && depth >= kMaxConditionDepth) return false;
    if (list == nullptr || !expandableHere(alternatives.front(), childrenOf(*list))) {
      for (std::string& text : alternatives) writeValue(*at, text);
      continue;
    }
    std::vector<std::string> choices;
    bool fits = true;
    forEachCommaPart(childrenOf(*list), [&](ComponentRange argument) {
      std::vector<std::string> inner;
      if (!fits || !expandInto(trimWhitespace(argument), inner, depth + 1)) {
        fits = false;
        return;
      }
      for (std::string& text : inner) {
        if (!text.empty()) choices.push_back(std::move(text));
      }
      if (choices.size() > kMaxExpandedSelectors) fits = false;
    });
    if (!fits || choices.empty() || alternatives.size() * choices.size() > kMaxExpandedSelectors) return false;
    std::vector<std::string> joined;
    joined.reserve(alternatives.size() * choices.size());
    for (const std::string& head : alternatives)
      for (const std::string& choice : choices) joined.push_back(head + choice);
    alternatives = std::move(joined);
    at = list;  // the colon and the function are one
  }
  return true;
}

// A text written from a trimmed part begins with no blank (appendSpace adds none to an empty
// text), but ends with one where a control byte after it was left out.
void trimTrailingSpaces(std::string& text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
}

// A nested selector joined to its parents: "&" stands for them, and a selector without "&" is
// their descendant.
std::string joinedTo(const std::string& parents, const std::string& child) {
  if (child.find(kParentMark) == std::string::npos) return parents + ' ' + child;
  std::string result;
  for (const char c : child) {
    if (c == kParentMark) {
      result += parents;
    } else {
      result += c;
    }
  }
  return result;
}

}  // namespace

std::vector<std::string> lowerSelectors(ComponentRange prelude, const std::vector<std::string>& parents,
                                        TextEncoding encoding) {
  std::vector<std::string> selectors;
  // Such a selector is invalid (a string cut off by a line break would even read differently
  // once its white space is one blank), and so is one holding an at-keyword or a comment
  // marker, which would begin an at-rule or be passed over where the selector is written first.
  if (!readsBackAlike(prelude)) return selectors;
  bool holdsList = false;
  std::size_t commas = 0;  // at any depth: room for the selectors at once, a little more where lists hold some
  for (const ComponentValue* at = prelude.first(); at != prelude.last(); ++at) {
    const TokenType type = at->token.type;
    if (type == TokenType::AtKeyword || type == TokenType::Cdo || type == TokenType::Cdc) return selectors;
    holdsList =
        holdsList || (at->kind == ComponentKind::Function && (isFunction(*at, "is") || isFunction(*at, "where")));
    if (type == TokenType::Comma) ++commas;
  }
  selectors.reserve(commas + 1);
  std::vector<std::string> alternatives;
  forEachCommaPart(prelude, [&](ComponentRange rawPart) {
    const ComponentRange part = trimWhitespace(rawPart);
    if (part.empty()) return;
    if (!holdsList) {
      // Most selectors hold no list: they are written as they stand.
      const std::string_view source = part.source();
      if (writesAsItStands(source)) {
        selectors.emplace_back(source);
        return;
      }
      std::string text;
      writeRange(part, text);
      trimTrailingSpaces(text);
      if (!text.empty()) selectors.push_back(std::move(text));
      return;
    }
    if (!expandInto(part, alternatives, 0)) {
      alternatives.assign(1, std::string());
      writeRange(part, alternatives.front());
    }
    for (std::string& text : alternatives) {
      trimTrailingSpaces(text);
      if (!text.empty()) selectors.push_back(std::move(text));
    }
  });
  // A selector that begins as a custom property's name is none: written first in a rule, it
  // would make the rule a declaration.
  std::erase_if(selectors, [](const std::string& selector) { return selector.starts_with("--"); });
  if (parents.empty()) {
    for (std::string& selector : selectors)
      for (std::size_t mark = selector.find(kParentMark); mark != std::string::npos;
           mark = selector.find(kParentMark, mark + 1))
        selector[mark] = '&';
    return selectors;
  }
  // The parents stand as one :is() in each nested selector, and the joined text is lowered as
  // a selector of the top level is: the lowered text, read again, gives the same selectors.
  std::string all = ":is(";
  for (std::size_t i = 0; i < parents.size(); ++i) all += (i == 0 ? "" : ", ") + parents[i];
  all += ')';
  std::string text;
  for (const std::string& child : selectors) {
    if (!text.empty()) text += ", ";
    text += joinedTo(all, child);
    // Groups nested in groups multiply; past a size no style sheet reaches, the rule is dropped.
    if (text.size() > kMaxNestedSelectorBytes) return {};
  }
  css::Arena arena;
  std::vector<ComponentValue> values;
  parseComponentValues(text, arena, values, encoding);
  std::vector<std::string> joined = lowerSelectors(ComponentRange(values), {}, encoding);
  std::size_t bytes = 0;
  for (const std::string& selector : joined) bytes += selector.size();
  if (bytes > kMaxNestedSelectorBytes) joined.clear();
  return joined;
}

}  // namespace orv::lowering
