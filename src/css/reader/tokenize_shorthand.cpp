#include "css/reader/char_class.h"
#include "css/reader/shorthand_expansion.h"

namespace orv::css {

BlankWords::iterator& BlankWords::iterator::operator++() {
  // The end of the value counts as a blank, so the last word leaves pos_ one past it.
  const std::size_t end = value_.size();
  pos_ = blank_ + 1;
  while (pos_ <= end && (pos_ == end || isAsciiSpace(value_[pos_]))) ++pos_;
  findBlank();
  return *this;
}

BlankWords splitAtBlanks(std::string_view value) { return BlankWords(value); }

BlankWords TokenizeShorthand(std::string_view value) { return splitAtBlanks(StripQuotes(value)); }

}  // namespace orv::css
