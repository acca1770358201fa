/*
 * Finds the text and the trimmed bounds of a sibling run by walking forward, as size leads only to
 * the next sibling.
 */
#include "lowering/syntax/component_value.h"

namespace orv::lowering {

std::string_view ComponentRange::source() const {
  if (empty()) return {};
  // The node just before end_ may be a descendant: for "(b)" it is b, whose text stops short of
  // the ")".
  const ComponentValue* lastValue = begin_;
  for (const ComponentValue* at = begin_; at != end_; at += at->size) lastValue = at;
  const char* start = begin_->source().data();
  return {start, static_cast<std::size_t>(lastValue->source().data() + lastValue->source().size() - start)};
}

ComponentRange trimWhitespace(ComponentRange range) {
  const ComponentValue* begin = range.first();
  const ComponentValue* end = range.last();
  while (begin != end && begin->token.type == TokenType::Whitespace) ++begin;
  // Stays null when nothing but white space is left, which gives an empty range.
  const ComponentValue* lastNonBlank = nullptr;
  for (const ComponentValue* at = begin; at != end; at += at->size)
    if (at->token.type != TokenType::Whitespace) lastNonBlank = at;
  return lastNonBlank == nullptr ? ComponentRange(begin, begin)
                                 : ComponentRange(begin, lastNonBlank + lastNonBlank->size);
}

}  // namespace orv::lowering
