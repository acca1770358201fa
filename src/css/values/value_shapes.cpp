// The shape tests of value texts: lengths, integers and numbers.
#include <algorithm>
#include <string_view>

#include "css/model/ascii.h"
#include "css/values/measure.h"

namespace orv::css {
namespace {

// Takes off one minus at most: "--5" becomes "-5", which IsInteger then refuses.
std::string_view skipMinus(std::string_view text) {
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  return text;
}

// Only the first two characters after the number are looked at: 12pxx passes, 12e does not.
bool isLengthOf(std::string_view text, bool unitInAnyCase) {
  if (text.empty()) return false;
  // A number without a unit is a length only when it is zero ("+0" among them).
  if (!(isNumberChar(text.front()) || text.front() == '-')) return text.front() == '+' && isBareZero(text);
  std::size_t at = text.front() == '-' ? 1 : 0;
  while (at < text.size() && isNumberChar(text[at])) ++at;
  // The number filled the whole text, so there is no unit: "0" and "-0" pass, "12" and a lone "-"
  // do not.
  if (at == text.size()) return isBareZero(text);
  if (text[at] == '%') return true;
  // Both letters of a unit are read below, so a single one, as in "5p", has to be refused here.
  if (text.size() - at < 2) return false;
  const char first = unitInAnyCase ? asciiLower(text[at]) : text[at];
  const char second = unitInAnyCase ? asciiLower(text[at + 1]) : text[at + 1];
  return unitOfLetters(first, second) != MeasureUnit::None;
}

}  // namespace

bool IsLength(std::string_view text) { return isLengthOf(text, false); }

bool isLengthIgnoringCase(std::string_view text) { return isLengthOf(text, true); }

bool IsInteger(std::string_view text) {
  const std::string_view digits = skipMinus(text);
  // The emptiness test is needed because all_of is true for no characters; without it "-" would be
  // an integer.
  return !digits.empty() && std::all_of(digits.begin(), digits.end(), isAsciiDigit);
}

// Blanks between the minus and the digits are skipped, so "- 5" is a number here, though not for
// isPlainNumber.
bool IsNumber(std::string_view text) {
  std::string_view rest = skipMinus(text);
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  return !rest.empty() && std::all_of(rest.begin(), rest.end(), isNumberChar) &&
         std::count(rest.begin(), rest.end(), '.') <= 1;
}

bool isPlainNumber(std::string_view text) {
  std::size_t at = !text.empty() && (text.front() == '-' || text.front() == '+') ? 1 : 0;
  std::size_t wholeDigits = 0;
  std::size_t fractionDigits = 0;
  bool point = false;
  for (; at < text.size(); ++at) {
    if (isAsciiDigit(text[at])) {
      ++(point ? fractionDigits : wholeDigits);
    } else if (text[at] == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  // Digits may be missing before the point but not after it: ".5" passes, "5." does not.
  return point ? fractionDigits != 0 : wholeDigits != 0;
}

// "-0.00" is a bare zero; "0.5" is not, because of its 5.
bool isBareZero(std::string_view text) {
  return isPlainNumber(text) && text.find_first_of("123456789") == std::string_view::npos;
}

bool isNonNegativeNumber(std::string_view text) {
  // front() is reached only after isPlainNumber has refused the empty text. "-0" passes, "-1" does
  // not.
  return isPlainNumber(text) && (text.front() != '-' || isBareZero(text));
}

}  // namespace orv::css
