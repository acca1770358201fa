#pragma once
// Splitting a text into the runs of characters outside a set of separators.
#include <string_view>

namespace orv::css {

// The separator sets are a character or two: a plain loop over them costs less than a search.
constexpr bool isSeparator(char c, std::string_view separators) {
  for (const char separator : separators)
    if (c == separator) return true;
  return false;
}

// Calls visit with each maximal run of characters not in separators, in order, as a view into
// the text.
template <typename Visit>
constexpr void SplitTokens(std::string_view text, std::string_view separators, Visit&& visit) {
  for (std::size_t at = 0; at < text.size();) {
    if (isSeparator(text[at], separators)) {
      ++at;
      continue;
    }
    const std::size_t start = at;
    while (at < text.size() && !isSeparator(text[at], separators)) ++at;
    visit(text.substr(start, at - start));
  }
}

// The first run of SplitTokens, empty when there is none.
constexpr std::string_view firstToken(std::string_view text, std::string_view separators) {
  std::size_t start = 0;
  while (start < text.size() && isSeparator(text[start], separators)) ++start;
  std::size_t end = start;
  while (end < text.size() && !isSeparator(text[end], separators)) ++end;
  return text.substr(start, end - start);
}

}  // namespace orv::css
