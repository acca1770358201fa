// The shape tests of value texts: lengths, integers and numbers.
#include <algorithm>
#include <string_view>

#include "css/model/ascii.h"
#include "css/values/measure.h"

namespace orv::css {
namespace {

constexpr std::string_view kLengthUnitPrefixes[] = {"cm", "em", "in", "mm", "pt", "px", "pc"};

std::string_view SkipMinus(std::string_view text) {
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  return text;
}

// Only the first two characters after the number are looked at: 12pxx passes, 12e does not.
bool IsLengthOf(std::string_view text, bool unitInAnyCase) {
  if (text.empty() || !(IsNumberChar(text.front()) || text.front() == '-')) return false;
  std::string_view rest = SkipMinus(text);
  const auto unitStart = std::find_if_not(rest.begin(), rest.end(), IsNumberChar);
  if (unitStart == rest.end()) return false;
  rest.remove_prefix(static_cast<std::size_t>(unitStart - rest.begin()));
  if (rest.front() == '%') return true;
  if (rest.size() < 2) return false;
  const char first = unitInAnyCase ? AsciiLower(rest[0]) : rest[0];
  const char second = unitInAnyCase ? AsciiLower(rest[1]) : rest[1];
  // Two characters compared in place, not as texts: this runs for nearly every declaration.
  return std::any_of(std::begin(kLengthUnitPrefixes), std::end(kLengthUnitPrefixes),
                     [&](std::string_view prefix) { return prefix[0] == first && prefix[1] == second; });
}

}  // namespace

bool IsLength(std::string_view text) { return IsLengthOf(text, false); }

bool IsLengthIgnoringCase(std::string_view text) { return IsLengthOf(text, true); }

bool IsInteger(std::string_view text) {
  const std::string_view digits = SkipMinus(text);
  return !digits.empty() && std::all_of(digits.begin(), digits.end(), IsAsciiDigit);
}

bool IsNumber(std::string_view text) {
  std::string_view rest = SkipMinus(text);
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  return !rest.empty() && std::all_of(rest.begin(), rest.end(), IsNumberChar) &&
         std::count(rest.begin(), rest.end(), '.') <= 1;
}

}  // namespace orv::css
