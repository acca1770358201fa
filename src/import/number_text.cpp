#include "import/number_text.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "css/values/measure.h"

namespace orv::import {
namespace {

// Skips leading white space and one sign; true for a minus sign.
bool takeSign(std::string_view& text) {
  std::size_t i = 0;
  while (i < text.size() && css::isAsciiSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  text.remove_prefix(i);
  return negative;
}

}  // namespace

int readLeadingInteger(std::string_view text) {
  const bool negative = takeSign(text);
  constexpr long long kLimit = static_cast<long long>(std::numeric_limits<int>::max()) + 1;
  long long magnitude = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    magnitude = std::min(kLimit, magnitude * 10 + (c - '0'));
  }
  const long long value = negative ? -magnitude : magnitude;
  return static_cast<int>(
      std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

double readLeadingNumber(std::string_view text) {
  const bool negative = takeSign(text);
  // from_chars takes no sign and no leading blanks, which takeSign has consumed.
  if (text.empty() || text.front() == '-' || text.front() == '+') return 0;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error == std::errc::result_out_of_range) {
    // Too large or too small for a double: a negative exponent made it too small.
    const std::string_view number(text.data(), static_cast<std::size_t>(end - text.data()));
    const std::size_t exponent = number.find_first_of("eE");
    // untestable: from_chars takes an exponent only with a digit after it, so the middle test holds
    const bool tiny = exponent != std::string_view::npos && exponent + 1 < number.size() && number[exponent + 1] == '-';
    value = tiny ? 0 : std::numeric_limits<double>::infinity();
  } else if (error != std::errc()) {
    value = 0;
  }
  return negative ? -value : value;
}

std::uint8_t fractionToByte(std::string_view text) {
  double fraction = readLeadingNumber(text);
  if (!(fraction >= 0)) fraction = 0;  // negative, or not a number at all
  if (fraction > 1) fraction = 1;
  return static_cast<std::uint8_t>(css::RoundHalfAway(fraction * 255));
}

}  // namespace orv::import
