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
MeasureUnit unitOf(std::string_view text) {
  if (text.size() == 1) return text.front() == '%' ? MeasureUnit::Percent : MeasureUnit::None;
  if (text.size() != 2) return MeasureUnit::None;
  return unitOfLetters(asciiLower(text[0]), asciiLower(text[1]));
}

// The usual short decimal without from_chars, read a character at a time as the number text is
// found: when the digits, read as one integer, and the power of ten below them are both exact
// doubles, one division rounds exactly as from_chars does. Reading stops at a second point, as
// atof's does.
class ShortDecimal {
 public:
  constexpr void add(char c) {
    if (stopped_) return;
    if (c == '.') {
      stopped_ = point_;
      point_ = true;
      return;
    }
    if (digits_ >= kExactLimit / 10) {
      exact_ = false;
      stopped_ = true;
      return;
    }
    digits_ = digits_ * 10 + static_cast<std::uint64_t>(c - '0');
    ++digitCount_;
    if (point_) ++fractionDigits_;
  }

  // The magnitude read, empty when it is not a short decimal.
  std::optional<double> magnitude() const {
    if (!exact_ || digitCount_ == 0 || fractionDigits_ >= std::size(kPowersOfTen)) return std::nullopt;
    return static_cast<double>(digits_) / kPowersOfTen[fractionDigits_];
  }

 private:
  static constexpr std::uint64_t kExactLimit = std::uint64_t{1} << 53;
  static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                            1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  std::uint64_t digits_ = 0;
  std::size_t digitCount_ = 0;
  std::size_t fractionDigits_ = 0;
  bool point_ = false;
  bool stopped_ = false;
  bool exact_ = true;
};

// Reads an optional minus sign, digits and points as the C library's atof would, but without
// regard to the process locale: the numbers that are no short decimal.
double readLongDecimal(std::string_view text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc::result_out_of_range) return error == std::errc() ? value : 0.0;
  // Out of range: atof gives infinity for a number too large and zero for one too small, and
  // only a number with a non-zero digit before its point can be too large. Out of range, the
  // text read is a number, so not empty.
  const std::string_view read(text.data(), static_cast<std::size_t>(end - text.data()));
  const std::string_view integerPart = read.substr(0, read.find('.'));
  const bool tooLarge = integerPart.find_first_of("123456789") != std::string_view::npos;
  const double magnitude = tooLarge ? std::numeric_limits<double>::infinity() : 0.0;
  return read.front() == '-' ? -magnitude : magnitude;
}

}  // namespace

Measure ParseMeasure(std::string_view text) {
  Measure measure;
  // Plain index loops: the values read are a few characters long, too short for the setup of
  // an unrolled search to pay.
  std::size_t first = 0;
  while (first < text.size() && !isNumberChar(text[first])) ++first;
  if (first == text.size()) {
    if (fontSizeKeywordIndex(text)) {
      measure.unit = MeasureUnit::Keyword;
      measure.keyword = text;
    }
    return measure;
  }
  const bool negative = first > 0 && text[first - 1] == '-';
  ShortDecimal decimal;
  std::size_t numberEnd = first;
  for (; numberEnd < text.size() && isNumberChar(text[numberEnd]); ++numberEnd) decimal.add(text[numberEnd]);
  if (const std::optional<double> magnitude = decimal.magnitude()) {
    measure.value = negative ? -*magnitude : *magnitude;
  } else {
    const std::size_t numberStart = negative ? first - 1 : first;
    measure.value = readLongDecimal(text.substr(numberStart, numberEnd - numberStart));
  }
  // A zero needs no unit; it is a length as any other.
  measure.unit = numberEnd == text.size() && isBareZero(text) ? MeasureUnit::Pt : unitOf(text.substr(numberEnd));
  return measure;
}

int MeasureToTwips(double value, MeasureUnit unit) {
  switch (unit) {  // untestable: every unit has its case
    case MeasureUnit::Pt:
      return truncateToInt(20 * value);
    case MeasureUnit::Px:
      return truncateToInt(value * 1440 / 96);
    case MeasureUnit::Cm:
      return truncateToInt(value * 144000 / 254);
    case MeasureUnit::Mm:
      return truncateToInt(value * 14400 / 254);
    case MeasureUnit::Pc:
      return truncateToInt(240 * value);
    case MeasureUnit::In:
      return truncateToInt(value * 365760 / 254);
    case MeasureUnit::Keyword:
      return truncateToInt(-220 * std::pow(1.2, value));
    case MeasureUnit::None:
    case MeasureUnit::Em:
    case MeasureUnit::Percent:
      break;
  }
  return 0;  // also for a value of no enumerator, which nothing makes
}

bool isLengthUnit(MeasureUnit unit) {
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

int truncateToInt(double x) {
  if (std::isnan(x)) return 0;
  if (x >= 2147483648.0) return std::numeric_limits<int>::max();
  if (x <= -2147483649.0) return std::numeric_limits<int>::min();
  return static_cast<int>(x);
}

int RoundHalfAway(double x) { return truncateToInt(x > 0 ? x + 0.5 : x - 0.5); }

int TwipsToPixels(int twips, double pixelsPerInch) { return RoundHalfAway(twips * pixelsPerInch / 1440); }

}  // namespace orv::css
