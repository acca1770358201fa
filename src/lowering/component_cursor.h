#pragma once
// Walking a run of sibling component values with white space passed over, and the small
// questions asked of them: is this the identifier x, the delimiter c.
#include <string>
#include <string_view>

#include "lowering/syntax/component_value.h"

namespace orv::lowering {

class ComponentCursor {
 public:
  explicit ComponentCursor(ComponentRange range) : at_(range.first()), end_(range.last()) { skipWhitespace(); }

  bool atEnd() const { return at_ == end_; }
  // The current value; only where !atEnd().
  const ComponentValue& current() const { return *at_; }
  void advance() {
    at_ += at_->size;
    skipWhitespace();
  }
  // The values from the current one to the end.
  ComponentRange rest() const { return ComponentRange(at_, end_); }

 private:
  void skipWhitespace() {
    while (at_ != end_ && at_->token.type == TokenType::Whitespace) at_ += at_->size;
  }
  const ComponentValue* at_;
  const ComponentValue* end_;
};

// ASCII letters compared without regard to case, and a text with its ASCII capitals lowered.
bool equalsIgnoringCase(std::string_view text, std::string_view lowerCase);
std::string lowerCased(std::string_view text);
bool isIdent(const ComponentValue& value, std::string_view lowerCase);
bool isDelim(const ComponentValue& value, char c);
// Inline: scans for a function name ask it of every value of a range, most of them no function.
inline bool isFunction(const ComponentValue& value, std::string_view lowerCase) {
  return value.kind == ComponentKind::Function && equalsIgnoringCase(value.token.value, lowerCase);
}
bool isParenBlock(const ComponentValue& value);
// Whether the range, written out and read again, reads alike: it holds, at any depth, no string
// or url() cut off by a line break or by the end of the text, no block or function the text
// never closes (which took the rest of the sheet into it), no closing bracket that closes
// nothing, no backslash that escapes nothing, and no ";" or "{}" block, which would end or break
// the declaration or selector it is written into.
bool readsBackAlike(ComponentRange range);

// Where the escape whose backslash is at `backslash` ends: after up to six hex digits and the
// one white space (a CR and LF together) that may follow them, or after the one character it
// escapes. A backslash at the end of the text ends there.
std::size_t afterEscape(std::string_view text, std::size_t backslash);

// Whether the text ends with a hex escape ("\\e06e") that a blank written after it would join:
// such a text is written with one blank of its own behind it.
bool endsWithOpenHexEscape(std::string_view text);

// The runs between the top-level commas of a range (one run for a range without a comma).
template <typename Visit>
void forEachCommaPart(ComponentRange range, Visit&& visit) {
  const ComponentValue* start = range.first();
  for (auto it = range.begin(); it != range.end(); ++it) {
    if (it->token.type != TokenType::Comma) continue;
    visit(ComponentRange(start, it.get()));
    start = it.get() + it->size;
  }
  visit(ComponentRange(start, range.last()));
}

}  // namespace orv::lowering
