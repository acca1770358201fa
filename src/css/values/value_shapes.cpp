// The shape tests of value texts: lengths, integers and numbers.
#include <algorithm>
#include <string_view>

#include "css/model/ascii.h"
#include "css/values/measure.h"

namespace orv::css {
namespace {

std::string_view skipMinus(std::string_view text) {
  // Drops one minus at most; in --5 the second stays and fails the digit test.
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  return text;
}

// Only the first two characters after the number are looked at: 12pxx passes, 12e does not.
bool isLengthOf(std::string_view text, bool unitInAnyCase) {
  if (text.empty() || !(isNumberChar(text.front()) || text.front() == '-')) return false;
  std::size_t at = text.front() == '-' ? 1 : 0;
  while (at < text.size() && isNumberChar(text[at])) ++at;
  // A bare number has no unit and is no length, not even 0.
  if (at == text.size()) return false;
  // Comes before the two-letter check, since the percent sign stands alone: 50% has one character
  // left here.
  if (text[at] == '%') return true;
  if (text.size() - at < 2) return false;
  // unitOfLetters knows lower-case letters only, so without unitInAnyCase 12PX fails.
  const char first = unitInAnyCase ? asciiLower(text[at]) : text[at];
  const char second = unitInAnyCase ? asciiLower(text[at + 1]) : text[at + 1];
  return unitOfLetters(first, second) != MeasureUnit::None;
}

}  // namespace

bool IsLength(std::string_view text) { return isLengthOf(text, false); }

bool isLengthIgnoringCase(std::string_view text) { return isLengthOf(text, true); }

bool IsInteger(std::string_view text) {
  const std::string_view digits = skipMinus(text);
  // The empty check matters because all_of is true over nothing: a lone minus would pass.
  return !digits.empty() && std::all_of(digits.begin(), digits.end(), isAsciiDigit);
}

bool IsNumber(std::string_view text) {
  std::string_view rest = skipMinus(text);
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  // Blanks between minus and number are already gone, so - 1.5 passes; 1.2.3 fails on its second
  // point.
  return !rest.empty() && std::all_of(rest.begin(), rest.end(), isNumberChar) &&
         std::count(rest.begin(), rest.end(), '.') <= 1;
}

}  // namespace orv::css
