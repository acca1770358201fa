#include "css/values/measure.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>
#include <utility>

#include "css/model/ascii.h"
#include "css/values/size_keywords.h"

namespace orv::css {
namespace {

constexpr std::pair<std::string_view, MeasureUnit> kUnitTexts[] = {
    {"pt", MeasureUnit::Pt}, {"px", MeasureUnit::Px}, {"em", MeasureUnit::Em}, {"cm", MeasureUnit::Cm},
    {"mm", MeasureUnit::Mm}, {"pc", MeasureUnit::Pc}, {"in", MeasureUnit::In}, {"%", MeasureUnit::Percent},
};

MeasureUnit UnitOf(std::string_view text) {
  for (const auto& [unitText, unit] : kUnitTexts) {
    if (EqualsIgnoringAsciiCase(text, unitText)) return unit;
  }
  return MeasureUnit::None;
}

// Reads an optional minus sign, digits and points as the C library's atof would, but without
// regard to the process locale.
double ReadDecimal(std::string_view text) {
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
  const auto first = std::find_if(text.begin(), text.end(), IsNumberChar);
  if (first == text.end()) {
    if (FontSizeKeywordIndex(text)) {
      measure.unit = MeasureUnit::Keyword;
      measure.keyword = std::string(text);
    }
    return measure;
  }
  std::size_t numberStart = static_cast<std::size_t>(first - text.begin());
  if (numberStart > 0 && text[numberStart - 1] == '-') --numberStart;
  const auto last = std::find_if_not(first, text.end(), IsNumberChar);
  const std::size_t numberEnd = static_cast<std::size_t>(last - text.begin());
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
