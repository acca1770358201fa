#include "css/values/color.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>

#include "css/model/ascii.h"
#include "css/values/color_names.h"
#include "css/values/measure.h"

namespace orv::css {
namespace {

int HexDigitValue(char c) {
  if (IsAsciiDigit(c)) return c - '0';
  return AsciiLower(c) - 'a' + 10;
}

// The C library's strtol in base 16, without locale: leading white space, an optional sign and
// an optional 0x are accepted, and reading stops at the first character that is not a digit.
std::int64_t ReadHexLikeStrtol(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsAsciiSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i + 2 < text.size() && text[i] == '0' && AsciiLower(text[i + 1]) == 'x' && IsAsciiHexDigit(text[i + 2])) i += 2;
  std::int64_t number = 0;
  for (; i < text.size() && IsAsciiHexDigit(text[i]); ++i) number = number * 16 + HexDigitValue(text[i]);
  return negative ? -number : number;
}

// Six hexadecimal digits: the first byte of the text is red, the last blue.
std::int32_t ColorFromHex(std::string_view digits) {
  const std::int64_t n = ReadHexLikeStrtol(digits);
  return static_cast<std::int32_t>(((n >> 16) & 255) + ((n >> 8) & 255) * 256 + (n & 255) * 65536);
}

// One component of rgb(): digits, optionally followed by "%"; saturates instead of overflowing.
std::optional<int> ReadColorComponent(std::string_view token) {
  const bool percent = !token.empty() && token.back() == '%';
  if (percent) token.remove_suffix(1);
  if (!std::all_of(token.begin(), token.end(), IsAsciiDigit)) return std::nullopt;
  std::int64_t number = 0;
  for (char digit : token) {
    number = std::min<std::int64_t>(number * 10 + (digit - '0'), std::numeric_limits<std::int32_t>::max());
  }
  if (percent) return RoundHalfAway(2.55 * static_cast<double>(std::min<std::int64_t>(number, 100)));
  return static_cast<int>(std::min<std::int64_t>(number, 255));
}

// The runs of a colour function's text between commas and blanks, as views into it: the first
// Max of them, and how many there are in all. The few components cost no allocation this way.
template <std::size_t Max>
struct Runs {
  std::array<std::string_view, Max> first;
  std::size_t count = 0;
};

template <std::size_t Max>
Runs<Max> ComponentsOf(std::string_view text) {
  const auto separates = [](char c) { return c == ',' || c == ' '; };
  Runs<Max> runs;
  for (std::size_t at = 0; at < text.size();) {
    if (separates(text[at])) {
      ++at;
      continue;
    }
    const std::size_t start = at;
    while (at < text.size() && !separates(text[at])) ++at;
    if (runs.count < Max) runs.first[runs.count] = text.substr(start, at - start);
    ++runs.count;
  }
  return runs;
}

std::int32_t ParseFunctionalColor(std::string_view lowered, std::string& alphaOut) {
  const bool withAlpha = lowered.starts_with("rgba(");
  if (!withAlpha && !lowered.starts_with("rgb(")) return kNoColor;
  const std::size_t open = lowered.find('(') + 1;
  const std::size_t close = lowered.rfind(')');
  const std::string_view inner = lowered.substr(open, close == std::string_view::npos ? close : close - open);
  const Runs<4> tokens = ComponentsOf<4>(inner);
  if (tokens.count != (withAlpha ? 4u : 3u)) return kNoColor;
  std::int32_t color = 0;
  for (int i = 0; i < 3; ++i) {
    const std::optional<int> component = ReadColorComponent(tokens.first[static_cast<std::size_t>(i)]);
    if (!component) return kNoColor;
    color += *component << (8 * i);
  }
  if (withAlpha) alphaOut = tokens.first[3];
  return color;
}

}  // namespace

std::int32_t ParseColor(std::string_view text, std::string& alphaOut) {
  alphaOut.clear();
  text = TrimTrailingSpace(text);
  if (text.empty()) return kNoColor;
  if (text.front() == '#') {
    if (text.size() == 7) return ColorFromHex(text.substr(1));
    if (text.size() != 4) return kNoColor;
    const std::string doubled = {'#', text[1], text[1], text[2], text[2], text[3], text[3]};
    return ParseColor(doubled, alphaOut);
  }
  if (const ColorValueText* value = FindColorName(text)) return ParseColor(value->data(), alphaOut);
  // Most functional colours are short enough to be lowered without an allocation.
  constexpr std::size_t kInlineBytes = 64;
  if (text.size() <= kInlineBytes) return ParseFunctionalColor(LoweredBuffer<kInlineBytes>(text).view(), alphaOut);
  return ParseFunctionalColor(AsciiLowered(text), alphaOut);
}

namespace {

bool IsColorValueOf(std::string_view text, bool functionInAnyCase) {
  text = TrimTrailingSpace(text);
  if (text.size() < 3) return false;
  if (functionInAnyCase ? EqualsIgnoringAsciiCase(text.substr(0, 3), "rgb") : text.starts_with("rgb")) return true;
  if (text.front() == '#') {
    return (text.size() == 4 || text.size() == 7) && std::all_of(text.begin() + 1, text.end(), IsAsciiHexDigit);
  }
  return FindColorName(text) != nullptr;
}

}  // namespace

bool IsColorValue(std::string_view text) { return IsColorValueOf(text, false); }

bool IsColorValueIgnoringCase(std::string_view text) { return IsColorValueOf(text, true); }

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
