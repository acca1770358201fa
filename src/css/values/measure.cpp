#include "css/values/measure.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <system_error>

#include "css/model/ascii.h"
#include "css/values/size_keywords.h"

namespace orv::css {
namespace {

// The unit a whole remainder names, ignoring case.
MeasureUnit UnitOf(std::string_view text) {
  if (text.size() == 1) return text.front() == '%' ? MeasureUnit::Percent : MeasureUnit::None;
  if (text.size() != 2) return MeasureUnit::None;
  return UnitOfLetters(AsciiLower(text[0]), AsciiLower(text[1]));
}

// The usual short decimal without from_chars: when the digits, read as one integer, and the
// power of ten below them are both exact doubles, one division rounds exactly as from_chars
// does. Empty for any other text.
std::optional<double> ReadShortDecimal(std::string_view text) {
  constexpr std::uint64_t kExactLimit = std::uint64_t{1} << 53;
  static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                            1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  const bool negative = !text.empty() && text.front() == '-';
  std::size_t i = negative ? 1 : 0;
  std::uint64_t digits = 0;
  std::size_t digitCount = 0;
  std::size_t fractionDigits = 0;
  bool point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.') {
      if (point) break;
      point = true;
      continue;
    }
    if (!IsAsciiDigit(c)) return std::nullopt;
    if (digits >= kExactLimit / 10) return std::nullopt;
    digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
    ++digitCount;
    if (point) ++fractionDigits;
  }
  if (digitCount == 0 || fractionDigits >= std::size(kPowersOfTen)) return std::nullopt;
  const double magnitude = static_cast<double>(digits) / kPowersOfTen[fractionDigits];
  return negative ? -magnitude : magnitude;
}

// Reads an optional minus sign, digits and points as the C library's atof would, but without
// regard to the process locale.
double ReadDecimal(std::string_view text) {
  if (const std::optional<double> quick = ReadShortDecimal(text)) return *quick;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc::result_out_of_range) return error == std::errc() ? value : 0.0;
  // Out of range: atof gives infinity for a number too large and zero for one too small, and
  // only a number with a non-zero digit before its point can be too large.
  const std::string_view read(text.data(), static_cast<std::size_t>(end - text.data()));
  const std::string_view integerPart = read.substr(0, read.find('.'));
  const bool tooLarge = integerPart.find_first_of("123456789") != std::string_view::npos;
  const double magnitude = tooLarge ? std::numeric_limits<double>::infinity() : 0.0;
  return !read.empty() && read.front() == '-' ? -magnitude : magnitude;
}

}  // namespace

Measure ParseMeasure(std::string_view text) {
  Measure measure;
  // Plain index loops: the values read are a few characters long, too short for the setup of
  // an unrolled search to pay.
  std::size_t first = 0;
  while (first < text.size() && !IsNumberChar(text[first])) ++first;
  if (first == text.size()) {
    if (FontSizeKeywordIndex(text)) {
      measure.unit = MeasureUnit::Keyword;
      measure.keyword = text;
    }
    return measure;
  }
  const std::size_t numberStart = first > 0 && text[first - 1] == '-' ? first - 1 : first;
  std::size_t numberEnd = first;
  while (numberEnd < text.size() && IsNumberChar(text[numberEnd])) ++numberEnd;
  measure.value = ReadDecimal(text.substr(numberStart, numberEnd - numberStart));
  measure.unit = UnitOf(text.substr(numberEnd));
  return measure;
}

int MeasureToTwips(double value, MeasureUnit unit) {
  switch (unit) {
    case MeasureUnit::Pt:
      return TruncateToInt(20 * value);
    case MeasureUnit::Px:
      return TruncateToInt(value * 1440 / 96);
    case MeasureUnit::Cm:
      return TruncateToInt(value * 144000 / 254);
    case MeasureUnit::Mm:
      return TruncateToInt(value * 14400 / 254);
    case MeasureUnit::Pc:
      return TruncateToInt(240 * value);
    case MeasureUnit::In:
      return TruncateToInt(value * 365760 / 254);
    case MeasureUnit::Keyword:
      return TruncateToInt(-220 * std::pow(1.2, value));
    case MeasureUnit::None:
    case MeasureUnit::Em:
    case MeasureUnit::Percent:
      break;
  }
  return 0;
}

bool IsLengthUnit(MeasureUnit unit) {
  switch (unit) {
    case MeasureUnit::Pt:
    case MeasureUnit::Px:
    case MeasureUnit::Cm:
    case MeasureUnit::Mm:
    case MeasureUnit::Pc:
    case MeasureUnit::In:
      return true;
    default:
      return false;
  }
}

int TruncateToInt(double x) {
  if (std::isnan(x)) return 0;
  if (x >= 2147483648.0) return std::numeric_limits<int>::max();
  if (x <= -2147483649.0) return std::numeric_limits<int>::min();
  return static_cast<int>(x);
}

int RoundHalfAway(double x) { return TruncateToInt(x > 0 ? x + 0.5 : x - 0.5); }

int TwipsToPixels(int twips, double pixelsPerInch) { return RoundHalfAway(twips * pixelsPerInch / 1440); }

}  // namespace orv::css
