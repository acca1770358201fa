// The shape tests of value texts: lengths, integers and numbers.
#include <algorithm>
#include <string_view>

#include "css/model/ascii.h"
#include "css/values/measure.h"

namespace orv::css {
namespace {

std::string_view SkipMinus(std::string_view text) {
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  return text;
}

// Only the first two characters after the number are looked at: 12pxx passes, 12e does not.
bool IsLengthOf(std::string_view text, bool unitInAnyCase) {
  if (text.empty() || !(IsNumberChar(text.front()) || text.front() == '-')) return false;
  std::size_t at = text.front() == '-' ? 1 : 0;
  while (at < text.size() && IsNumberChar(text[at])) ++at;
  if (at == text.size()) return false;
  if (text[at] == '%') return true;
  if (text.size() - at < 2) return false;
  const char first = unitInAnyCase ? AsciiLower(text[at]) : text[at];
  const char second = unitInAnyCase ? AsciiLower(text[at + 1]) : text[at + 1];
  return UnitOfLetters(first, second) != MeasureUnit::None;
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
