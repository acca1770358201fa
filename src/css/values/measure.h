#pragma once
// CSS numbers with units, their conversion to twips, and the keyword size tables.
#include <cstdint>
#include <string>
#include <string_view>

#include "css/model/ascii.h"

namespace orv::css {

enum class MeasureUnit : std::uint8_t {
  None = 0,
  Pt = 1,
  Px = 2,
  Em = 3,
  Cm = 4,
  Mm = 5,
  Pc = 6,
  In = 7,
  Percent = 8,
  Keyword = 9
};

struct Measure {
  double value = 0;
  MeasureUnit unit = MeasureUnit::None;
  std::string_view keyword;  // for Keyword: the text as written, a view into the text read
};

// The unit two lower-case letters name, None for any other pair.
constexpr MeasureUnit unitOfLetters(char first, char second) {
  const auto pair = [](char a, char b) { return static_cast<unsigned>(a) << 8 | static_cast<unsigned char>(b); };
  switch (pair(first, second)) {
    case pair('p', 't'):
      return MeasureUnit::Pt;
    case pair('p', 'x'):
      return MeasureUnit::Px;
    case pair('e', 'm'):
      return MeasureUnit::Em;
    case pair('c', 'm'):
      return MeasureUnit::Cm;
    case pair('m', 'm'):
      return MeasureUnit::Mm;
    case pair('p', 'c'):
      return MeasureUnit::Pc;
    case pair('i', 'n'):
      return MeasureUnit::In;
    default:
      return MeasureUnit::None;
  }
}

// The measure's keyword views the text, so the text must outlive it.
Measure ParseMeasure(std::string_view text);
// Saturates at the limits of int instead of overflowing.
int MeasureToTwips(double value, MeasureUnit unit);
// Pt, Px, Cm, Mm, Pc and In: the units that convert to twips.
bool isLengthUnit(MeasureUnit unit);

std::int16_t FontSizeStep(std::string_view keyword);
int BorderWidthPixels(std::string_view text);
// The face of a generic family, or else the name itself.
std::string_view ResolveFontFamily(std::string_view name);

// A number with a unit in lower case, a percentage, or a bare zero.
bool IsLength(std::string_view text);
// IsLength of the text lowered, without lowering it.
bool isLengthIgnoringCase(std::string_view text);
bool IsInteger(std::string_view text);
bool IsNumber(std::string_view text);
// A number without a unit as CSS writes one: an optional sign, then digits with an optional
// fraction, or a fraction alone ("1", "-2.5", "+.5"; not "1.", "." or "1.2.3").
bool isPlainNumber(std::string_view text);
// A plain number whose value is zero ("0", "-0", "+0", "0.0", ".0", "00"): the one number CSS
// lets stand for a length without a unit, read as 0 points.
bool isBareZero(std::string_view text);
// A plain number without a minus sign, or a zero with one.
bool isNonNegativeNumber(std::string_view text);

// Truncation toward zero that saturates at the limits of int; NaN gives 0.
int truncateToInt(double x);
// Saturates at the limits of int.
int RoundHalfAway(double x);
// A digit or the decimal point.
constexpr bool isNumberChar(char c) { return isAsciiDigit(c) || c == '.'; }
int TwipsToPixels(int twips, double pixelsPerInch);

}  // namespace orv::css
