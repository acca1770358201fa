#include <algorithm>

#include "css/reader/char_class.h"
#include "css/reader/shorthand_expansion.h"

namespace orv::css {

std::vector<std::string_view> SplitAtBlanks(std::string_view value) {
  // `end` is where the imagined final blank stands.
  const std::size_t end = value.size();
  const auto isSpaceAt = [&](std::size_t pos) { return pos == end || IsAsciiSpace(value[pos]); };
  std::vector<std::string_view> words;
  // At most one word per blank and one more, so the list is allocated once.
  words.reserve(static_cast<std::size_t>(std::count(value.begin(), value.end(), ' ')) + 1);
  std::size_t pos = 0;
  while (pos <= end) {
    const std::size_t blank = std::min(value.find(' ', pos), end);
    words.push_back(value.substr(pos, blank - pos));
    pos = blank + 1;
    while (pos <= end && isSpaceAt(pos)) ++pos;
  }
  return words;
}

std::vector<std::string_view> TokenizeShorthand(std::string_view value) {
  if (!value.empty() && IsQuote(value.front()) && IsQuote(value.back())) {
    // A lone quote is both first and last character and leaves nothing.
    value = value.size() >= 2 ? value.substr(1, value.size() - 2) : std::string_view();
  }
  return SplitAtBlanks(value);
}

}  // namespace orv::css
