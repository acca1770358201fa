#include "lowering/syntax/parser.h"

#include <algorithm>

#include "css/model/ascii.h"
#include "lowering/syntax/block_scan.h"

namespace orv::lowering {

namespace {

using Cursor = const ComponentValue*;

bool isPreserved(Cursor value, TokenType type) {
  return value->kind == ComponentKind::Preserved && value->token.type == type;
}
bool isWhitespace(Cursor value) { return isPreserved(value, TokenType::Whitespace); }
bool isBraceBlock(Cursor value) {
  return value->kind == ComponentKind::Block && value->token.type == TokenType::LeftBrace;
}
bool isImportantIdent(Cursor value) {
  return isPreserved(value, TokenType::Ident) && css::equalsIgnoringAsciiCase(value->token.value, "important");
}
bool isBang(Cursor value) { return isPreserved(value, TokenType::Delim) && value->token.value == "!"; }

std::string_view textFrom(Cursor first, Cursor last) {
  const char* start = first->source().data();
  return {start, static_cast<std::size_t>(last->source().data() + last->source().size() - start)};
}

Cursor skipWhitespace(Cursor at, Cursor end) {
  while (at != end && isWhitespace(at)) at += at->size;
  return at;
}

// "--name" ":" opening a prelude reads as a custom property, never as a rule.
bool startsLikeCustomProperty(Cursor at, Cursor end) {
  at = skipWhitespace(at, end);
  if (at == end || !isPreserved(at, TokenType::Ident) || !at->token.value.starts_with("--")) return false;
  at = skipWhitespace(at + at->size, end);
  return at != end && isPreserved(at, TokenType::Colon);
}

Rule consumeAtRule(Cursor& at, Cursor end, bool nested) {
  Rule rule;
  rule.isAtRule = true;
  rule.name = at->token.value;
  const Cursor start = at;
  at += at->size;
  const Cursor preludeBegin = at;
  Cursor last = start;
  while (at != end) {
    if (isPreserved(at, TokenType::Semicolon)) {
      rule.prelude = ComponentRange(preludeBegin, at);
      last = at;
      at += at->size;
      rule.source = textFrom(start, last);
      return rule;
    }
    if (isBraceBlock(at)) {
      rule.prelude = ComponentRange(preludeBegin, at);
      rule.block = at;
      last = at;
      at += at->size;
      rule.source = textFrom(start, last);
      return rule;
    }
    if (nested && isPreserved(at, TokenType::RightBrace)) break;
    last = at;
    at += at->size;
  }
  rule.prelude = ComponentRange(preludeBegin, at);
  rule.source = textFrom(start, last);
  return rule;
}

// False where the rule does not read; at is then past what was consumed. Nested rules end at
// a ";" and leave it.
bool consumeQualifiedRule(Cursor& at, Cursor end, bool nested, Rule& rule) {
  const Cursor start = at;
  while (at != end) {
    if (nested && (isPreserved(at, TokenType::Semicolon) || isPreserved(at, TokenType::RightBrace))) return false;
    if (isBraceBlock(at)) {
      // Nested, such a text has already read as a declaration.
      if (startsLikeCustomProperty(start, at)) {
        at += at->size;
        return false;
      }
      rule = Rule{};
      rule.prelude = ComponentRange(start, at);
      rule.block = at;
      rule.source = textFrom(start, at);
      at += at->size;
      return true;
    }
    at += at->size;
  }
  return false;
}

// False, at unchanged, where what follows is no declaration; else at is on the ";" that ends it
// (or, nested, on a "}"), or at the end.
bool consumeDeclaration(Cursor& at, Cursor end, bool nested, Declaration& declaration) {
  Cursor p = at;
  if (p == end || !isPreserved(p, TokenType::Ident)) return false;
  const Cursor nameValue = p;
  p = skipWhitespace(p + p->size, end);
  if (p == end || !isPreserved(p, TokenType::Colon)) return false;
  const Cursor colon = p;
  p = skipWhitespace(p + p->size, end);
  const Cursor valueBegin = p;
  const bool custom = nameValue->token.value.starts_with("--");
  // A value may be one {} block alone (with "!important" after it) but hold no block beside
  // other values: once that shows, the declaration does not read, and the scan stops there so
  // that reading the text again as a rule costs no more than this.
  enum class BlockState { None, Block, Bang, Important } blockState = BlockState::None;
  Cursor lastNonBlank[3] = {nullptr, nullptr, nullptr};  // the last three, the latest first
  for (; p != end && !isPreserved(p, TokenType::Semicolon) && !(nested && isPreserved(p, TokenType::RightBrace));
       p += p->size) {
    if (isWhitespace(p)) continue;
    if (!custom) {
      if (isBraceBlock(p)) {
        if (lastNonBlank[0] != nullptr) return false;
        blockState = BlockState::Block;
      } else if (blockState == BlockState::Block && isBang(p)) {
        blockState = BlockState::Bang;
      } else if (blockState == BlockState::Bang && isImportantIdent(p)) {
        blockState = BlockState::Important;
      } else if (blockState != BlockState::None) {
        return false;
      }
    }
    lastNonBlank[2] = lastNonBlank[1];
    lastNonBlank[1] = lastNonBlank[0];
    lastNonBlank[0] = p;
  }
  declaration = Declaration{};
  declaration.name = nameValue->token.value;
  Cursor valueLast = lastNonBlank[0];
  if (lastNonBlank[1] != nullptr && isBang(lastNonBlank[1]) && isImportantIdent(lastNonBlank[0])) {
    declaration.important = true;
    valueLast = lastNonBlank[2];
  }
  declaration.value = valueLast == nullptr ? ComponentRange(valueBegin, valueBegin)
                                           : ComponentRange(valueBegin, valueLast + valueLast->size);
  declaration.source = textFrom(nameValue, lastNonBlank[0] != nullptr ? lastNonBlank[0] : colon);
  at = p;
  return true;
}

void consumeRules(ComponentRange values, bool topLevel, std::vector<Rule>& out) {
  Cursor at = values.first();
  const Cursor end = values.last();
  while (at != end) {
    if (isWhitespace(at) || (topLevel && (isPreserved(at, TokenType::Cdo) || isPreserved(at, TokenType::Cdc)))) {
      at += at->size;
    } else if (isPreserved(at, TokenType::AtKeyword)) {
      out.push_back(consumeAtRule(at, end, false));
    } else {
      Rule rule;
      if (consumeQualifiedRule(at, end, false, rule)) out.push_back(rule);
    }
  }
}

// Where the top level of the text stands, as the rules of a style sheet are read from it: the
// at-rule under way, whose block may be passed over.
class TopLevelRules {
 public:
  explicit TopLevelRules(const BlockSkipTest* skip) : skip_(skip) {}

  // A token at the top level, before it is added as value `index`.
  void see(TokenType type, std::size_t index) {
    if (state_ == State::Between) {
      if (type == TokenType::AtKeyword) {
        state_ = State::AtRule;
        atRule_ = index;
      } else if (type != TokenType::Whitespace && type != TokenType::Cdo && type != TokenType::Cdc) {
        state_ = State::StyleRule;
      }
    } else if (state_ == State::AtRule && type == TokenType::Semicolon) {
      state_ = State::Between;
    }
  }
  // A {} block at the top level ended the rule under way.
  void blockEnded() { state_ = State::Between; }
  // Whether the "{" about to be added as value `index` opens a block that goes unread.
  bool skips(const std::vector<ComponentValue>& values, std::size_t index) const {
    if (skip_ == nullptr || state_ != State::AtRule) return false;
    return (*skip_)(values[atRule_].token.value, ComponentRange(values.data() + atRule_ + 1, values.data() + index));
  }

 private:
  enum class State : std::uint8_t { Between, AtRule, StyleRule };
  const BlockSkipTest* skip_;
  State state_ = State::Between;
  std::size_t atRule_ = 0;
};

}  // namespace

void parseComponentValues(std::string_view text, css::Arena& arena, std::vector<ComponentValue>& out,
                          TextEncoding encoding, const BlockSkipTest* skip) {
  out.clear();
  // untestable: a text of 4 GB, beyond any test; it is read as if it ended there
  text = text.substr(0, std::min(text.size(), kMostParsedBytes));
  // Sheets hold a token every four bytes or so: room for them all at once, not by doubling, up
  // to the size of large real sheets (a text of one long comment asks for nothing it will not use).
  constexpr std::size_t kMostReserved = std::size_t{1} << 18;
  out.reserve(std::min(text.size() / 4 + 16, kMostReserved));
  Tokenizer tokenizer(text, arena, encoding);
  TopLevelRules topLevel(skip);
  std::vector<std::size_t> open;       // the Functions and Blocks not yet closed, innermost last
  TokenType closing = TokenType::End;  // what closes the innermost, End at the top
  ComponentValue value;                // each token is read here, then copied in whole
  while (true) {
    tokenizer.next(value.token);
    const TokenType type = value.token.type;
    if (type == closing) {
      if (type == TokenType::End) break;
      // The closing token belongs to its Function or Block, no node of its own.
      const char* closeEnd = value.token.source.data() + value.token.source.size();
      ComponentValue& opened = out[open.back()];
      opened.size = static_cast<std::uint32_t>(out.size() - open.back());
      opened.sourceSize = static_cast<std::uint32_t>(closeEnd - opened.token.source.data());
      open.pop_back();
      if (open.empty() && type == TokenType::RightBrace) topLevel.blockEnded();
      closing = open.empty() ? TokenType::End : closingOf(out[open.back()].token.type);
      continue;
    }
    if (type == TokenType::End) break;
    value.sourceSize = static_cast<std::uint32_t>(value.token.source.size());
    value.kind = ComponentKind::Preserved;
    if (open.empty()) {
      topLevel.see(type, out.size());
      if (type == TokenType::LeftBrace && topLevel.skips(out, out.size())) {
        const auto offset = static_cast<std::size_t>(value.token.source.data() - text.data());
        if (const std::optional<BlockExtent> extent = scanBlock(text, offset)) {
          value.kind = ComponentKind::Block;
          value.unclosed = !extent->closed;
          value.sourceSize = static_cast<std::uint32_t>(extent->end - offset);
          out.push_back(value);
          value.unclosed = false;
          tokenizer.resumeAt(extent->end);
          topLevel.blockEnded();
          continue;
        }
      }
    }
    if (isBlockOpening(type)) {
      value.kind = type == TokenType::Function ? ComponentKind::Function : ComponentKind::Block;
      open.push_back(out.size());
      closing = closingOf(type);
    }
    out.push_back(value);
  }
  const char* textEnd = text.data() + text.size();
  for (const std::size_t index : open) {
    ComponentValue& opened = out[index];
    opened.size = static_cast<std::uint32_t>(out.size() - index);
    opened.unclosed = true;
    opened.sourceSize = static_cast<std::uint32_t>(textEnd - opened.token.source.data());
  }
}

void parseStylesheet(ComponentRange values, std::vector<Rule>& out) { consumeRules(values, true, out); }

void parseRuleList(ComponentRange values, std::vector<Rule>& out) { consumeRules(values, false, out); }

void parseBlockContents(ComponentRange values, std::vector<BlockItem>& out) {
  Cursor at = values.first();
  const Cursor end = values.last();
  while (at != end) {
    // A "}" stands in no block's contents; one in a range cut from elsewhere is passed over.
    if (isWhitespace(at) || isPreserved(at, TokenType::Semicolon) || isPreserved(at, TokenType::RightBrace)) {
      at += at->size;
      continue;
    }
    // Read in place; taken back where nothing reads.
    BlockItem& item = out.emplace_back();
    if (isPreserved(at, TokenType::AtKeyword)) {
      item.rule = consumeAtRule(at, end, true);
    } else if (consumeDeclaration(at, end, true, item.declaration)) {
      item.isDeclaration = true;
    } else if (!consumeQualifiedRule(at, end, true, item.rule)) {
      out.pop_back();
    }
  }
}

bool parseDeclaration(ComponentRange values, Declaration& out) {
  Cursor at = skipWhitespace(values.first(), values.last());
  return consumeDeclaration(at, values.last(), false, out);
}

}  // namespace orv::lowering
