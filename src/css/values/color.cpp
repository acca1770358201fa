#include "css/values/color.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "css/model/ascii.h"
#include "css/values/color_names.h"
#include "css/values/measure.h"

namespace orv::css {
namespace {

constexpr int hexDigitValue(char c) {
  if (isAsciiDigit(c)) return c - '0';
  return asciiLower(c) - 'a' + 10;
}

// The C library's strtol in base 16, without locale: leading white space, an optional sign and
// an optional 0x are accepted, and reading stops at the first character that is not a digit.
std::int64_t readHexLikeStrtol(std::string_view text) {
  std::size_t i = 0;
  // untestable: never all blanks, since ParseColor trims the end of the text
  while (i < text.size() && isAsciiSpace(text[i])) ++i;
  bool negative = false;
  // untestable: never all blanks, since ParseColor trims the end of the text
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i + 2 < text.size() && text[i] == '0' && asciiLower(text[i + 1]) == 'x' && isAsciiHexDigit(text[i + 2])) i += 2;
  std::int64_t number = 0;
  for (; i < text.size() && isAsciiHexDigit(text[i]); ++i) number = number * 16 + hexDigitValue(text[i]);
  return negative ? -number : number;
}

// The value of each hexadecimal digit, -1 for every other byte.
constexpr std::array<std::int8_t, 256> kHexDigitValues = [] {
  std::array<std::int8_t, 256> values{};
  values.fill(-1);
  for (int c = 0; c < 256; ++c)
    if (isAsciiHexDigit(static_cast<char>(c)))
      values[static_cast<std::size_t>(c)] = static_cast<std::int8_t>(hexDigitValue(static_cast<char>(c)));
  return values;
}();

// Six hexadecimal digits: the first byte of the text is red, the last blue.
std::int32_t colorFromHex(std::string_view digits) {
  // Nearly every text is six plain digits, read by table; the rest reads as strtol would.
  int bytes[3];
  bool plain = true;
  for (std::size_t i = 0; i < 3; ++i) {
    const int high = kHexDigitValues[static_cast<unsigned char>(digits[2 * i])];
    const int low = kHexDigitValues[static_cast<unsigned char>(digits[2 * i + 1])];
    plain = plain && (high | low) >= 0;
    bytes[i] = high * 16 + low;
  }
  if (plain) return bytes[0] | bytes[1] << 8 | bytes[2] << 16;
  const std::int64_t n = readHexLikeStrtol(digits);
  return static_cast<std::int32_t>(((n >> 16) & 255) + ((n >> 8) & 255) * 256 + (n & 255) * 65536);
}

// Six hexadecimal digits, or three that each stand for two.
std::int32_t colorFromHexDigits(std::string_view digits) {
  if (digits.size() == 6) return colorFromHex(digits);
  if (digits.size() != 3) return kNoColor;
  const char doubled[] = {digits[0], digits[0], digits[1], digits[1], digits[2], digits[2]};
  return colorFromHex({doubled, sizeof doubled});
}

constexpr bool separatesComponents(char c) { return c == ',' || c == ' '; }

// One component of rgb(), its digits read with saturation instead of overflow.
int componentValue(std::int64_t number, bool percent) {
  if (percent) return RoundHalfAway(2.55 * static_cast<double>(std::min<std::int64_t>(number, 100)));
  return static_cast<int>(std::min<std::int64_t>(number, 255));
}

// The length of "rgb(" or "rgba(" at the start of the text, in any case; 0 for any other text.
std::size_t functionPrefixLength(std::string_view text) {
  if (text.size() < 4 || asciiLower(text[0]) != 'r' || asciiLower(text[1]) != 'g' || asciiLower(text[2]) != 'b')
    return 0;
  if (text[3] == '(') return 4;
  return text.size() >= 5 && asciiLower(text[3]) == 'a' && text[4] == '(' ? 5 : 0;
}

// The components are runs between commas and blanks: three of digits, each optionally followed
// by "%", and for rgba() an alpha, which the caller may want lowered and so gets as a view. They
// need no lowering: the text is read as written, in one pass.
ColorWithAlpha readFunctionalColor(std::string_view text, std::size_t open) {
  const std::size_t wanted = open == 5 ? 4 : 3;
  const std::size_t close = text.rfind(')');
  const std::string_view inner = text.substr(open, close == std::string_view::npos ? close : close - open);
  const char* const bytes = inner.data();
  const std::size_t size = inner.size();
  ColorWithAlpha read{0, {}};
  std::size_t count = 0;
  for (std::size_t at = 0;;) {
    while (at < size && separatesComponents(bytes[at])) ++at;
    if (at == size) break;
    if (++count > wanted) return {};
    const std::size_t start = at;
    if (count > 3) {
      while (at < size && !separatesComponents(bytes[at])) ++at;
      read.alpha = {bytes + start, at - start};
      continue;
    }
    std::int64_t number = 0;
    for (; at < size && isAsciiDigit(bytes[at]); ++at)
      number = std::min<std::int64_t>(number * 10 + (bytes[at] - '0'), std::numeric_limits<std::int32_t>::max());
    const bool percent = at < size && bytes[at] == '%';
    if (percent) ++at;
    if (at < size && !separatesComponents(bytes[at])) return {};
    read.color += componentValue(number, percent) << (8 * (count - 1));
  }
  return count == wanted ? read : ColorWithAlpha{};
}

}  // namespace

ColorWithAlpha ParseColor(std::string_view text) {
  text = trimTrailingSpace(text);
  if (text.empty()) return {};
  if (text.front() == '#') return {colorFromHexDigits(text.substr(1)), {}};
  // No colour keyword begins with "rgb(", so a text that does is a function or nothing.
  if (const std::size_t open = functionPrefixLength(text)) return readFunctionalColor(text, open);
  return {findColorName(text), {}};
}

namespace {

bool isColorValueOf(std::string_view text, bool functionInAnyCase) {
  text = trimTrailingSpace(text);
  if (text.size() < 3) return false;
  if (functionInAnyCase ? equalsIgnoringAsciiCase(text.substr(0, 3), "rgb") : text.starts_with("rgb")) return true;
  if (text.front() == '#') {
    return (text.size() == 4 || text.size() == 7) && std::all_of(text.begin() + 1, text.end(), isAsciiHexDigit);
  }
  return findColorName(text) != kNoColor;
}

}  // namespace

bool IsColorValue(std::string_view text) { return isColorValueOf(text, false); }

bool isColorValueIgnoringCase(std::string_view text) { return isColorValueOf(text, true); }

std::string FormatColor(std::int32_t color) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  const auto bits = static_cast<std::uint32_t>(color);
  std::string text = "#";
  for (int byte = 0; byte < 3; ++byte) {
    const unsigned part = (bits >> (8 * byte)) & 0xFFu;
    text += kDigits[part >> 4];
    text += kDigits[part & 0xFu];
  }
  return text;
}

}  // namespace orv::css
