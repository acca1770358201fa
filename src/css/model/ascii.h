#pragma once
// Character classes and case mapping of the C locale, whatever locale the host process has set.
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace orv::css {

constexpr bool isAsciiSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
constexpr bool isQuote(char c) { return c == '\'' || c == '"'; }
constexpr bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool isAsciiHexDigit(char c) { return isAsciiDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
constexpr char asciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

constexpr bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (asciiLower(a[i]) != asciiLower(b[i])) return false;
  }
  return true;
}

inline std::string asciiLowered(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered) c = asciiLower(c);
  return lowered;
}

// Without an opening and a closing quote, which need not be the same character.
constexpr std::string_view StripQuotes(std::string_view text) {
  if (text.empty() || !isQuote(text.front()) || !isQuote(text.back())) return text;
  if (text.size() == 1) return {};
  return text.substr(1, text.size() - 2);
}

constexpr std::string_view trimTrailingSpace(std::string_view text) {
  while (!text.empty() && isAsciiSpace(text.back())) text.remove_suffix(1);
  return text;
}

// Lower-cases text into a fixed buffer without allocating; empty when the text does not fit.
template <std::size_t Capacity>
class LoweredBuffer {
 public:
  // Lowers the whole buffer, whatever the text's length, so that the loop has a fixed count and
  // runs as a few vector steps with no byte-wise tail; the bytes past the text stay zero.
  explicit constexpr LoweredBuffer(std::string_view text) {
    // untestable: callers test the length first; a longer text is left empty rather than overrun
    if (text.size() > Capacity) return;
    std::copy(text.begin(), text.end(), bytes_);
    for (char& c : bytes_) c = asciiLower(c);
    size_ = text.size();
  }
  constexpr std::string_view view() const { return {bytes_, size_}; }

 private:
  // Rounded up to whole vector steps.
  char bytes_[(Capacity + 15) / 16 * 16] = {};
  std::size_t size_ = 0;
};

}  // namespace orv::css
