/*
 * Checks the reading of CSS measures, their conversion to twips, and the small tests and keyword
 * lookups for number-like values. ParseMeasure yields a value, a unit and a keyword, and
 * MeasureToTwips takes the value and unit from there; several tests run the two in turn.
 * Conversion to twips cuts off the fraction, while RoundHalfAway and TwipsToPixels round. Results
 * too large for an int stop at its limits, and a NaN becomes 0.
 */
#include "css/values/measure.h"

#include <gtest/gtest.h>

#include <charconv>
#include <climits>
#include <clocale>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>

namespace orv::css {
namespace {

TEST(ParseMeasure, ReadsNumbersUnitsAndKeywords) {
  struct Case {
    std::string text;
    double value;
    MeasureUnit unit;
    std::string keyword;
    int twips;
  };
  using U = MeasureUnit;
  // A point is 20 twips and a pixel 15, so 12pt and 16px both give 240. Fractions are cut off: 1cm
  // is 566.9 twips and gives 566. Text before the number is skipped, as in abc-3px, but anything
  // after the unit, even a blank, loses the unit and so the twips. A keyword keeps its spelling
  // with a value of 0, and for that reason Large and xx-small both convert to -220, the result for
  // step 0.
  const Case cases[] = {
      {"12pt", 12, U::Pt, "", 240},
      {"16px", 16, U::Px, "", 240},
      {"1in", 1, U::In, "", 1440},
      {"2.54cm", 2.54, U::Cm, "", 1440},
      {"25.4mm", 25.4, U::Mm, "", 1440},
      {"1cm", 1, U::Cm, "", 566},
      {"1mm", 1, U::Mm, "", 56},
      {"1pc", 1, U::Pc, "", 240},
      {"0.5pt", 0.5, U::Pt, "", 10},
      {"12PT", 12, U::Pt, "", 240},
      {"12 pt", 12, U::None, "", 0},
      {"12pt ", 12, U::None, "", 0},
      {"12ptx", 12, U::None, "", 0},
      {"12x", 12, U::None, "", 0},
      {"12", 12, U::None, "", 0},
      {"12ex", 12, U::None, "", 0},
      {"-3px", -3, U::Px, "", -45},
      {"abc-3px", -3, U::Px, "", -45},
      {"+3px", 3, U::Px, "", 45},
      {"-.5pt", -0.5, U::Pt, "", -10},
      {"1.2.3pt", 1.2, U::Pt, "", 24},
      {"1.2.3", 1.2, U::None, "", 0},
      {".pt", 0, U::Pt, "", 0},
      {"1e3pt", 1, U::None, "", 0},
      {"1.5em", 1.5, U::Em, "", 0},
      {"150%", 150, U::Percent, "", 0},
      {"Large", 0, U::Keyword, "Large", -220},
      {"xx-small", 0, U::Keyword, "xx-small", -220},
      {"auto", 0, U::None, "", 0},
      {"", 0, U::None, "", 0},
      {"999999999999pt", 999999999999.0, U::Pt, "", INT_MAX},
      {"-999999999999in", -999999999999.0, U::In, "", INT_MIN},
      // A zero without a unit is a length of 0 points; no other number is.
      {"0", 0, U::Pt, "", 0},
      {"-0", 0, U::Pt, "", 0},
      {"+0", 0, U::Pt, "", 0},
      {"0.0", 0, U::Pt, "", 0},
      {".0", 0, U::Pt, "", 0},
      {"00", 0, U::Pt, "", 0},
      {"0.", 0, U::None, "", 0},
      {"a0", 0, U::None, "", 0},
      {"0.5", 0.5, U::None, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Measure measure = ParseMeasure(c.text);
    // This comparison allows a few units in the last place; the test of short and long decimals
    // below demands equal bits.
    EXPECT_DOUBLE_EQ(measure.value, c.value);
    EXPECT_EQ(measure.unit, c.unit);
    EXPECT_EQ(measure.keyword, c.keyword);
    EXPECT_EQ(MeasureToTwips(measure.value, measure.unit), c.twips);
  }
}

// The quick reading of short decimals and from_chars agree to the last bit, on both sides of
// the bounds of the quick reading (53-bit digits, 22 fraction digits) and at second points.
TEST(ParseMeasure, ShortAndLongDecimalsReadToTheSameBits) {
  // The integers 9007199254740991 and 9007199254740993 lie on either side of 2 to the power 53.
  // The second has no exact double, so its digits must be rounded just as from_chars rounds them.
  const std::string_view numbers[] = {
      "0.1",
      "2.675",
      "9007199254740991",
      "9007199254740993",
      "12345678901234567890",
      "0.0000000000000000000001",
      "0.30000000000000000000001",
      "1.0000000000000000000001",
      "000000000000000000000001.5",
      "1..5",
      "..5",
      "-0.1",
      "-12345678901234567890.5",
  };
  for (const std::string_view number : numbers) {
    SCOPED_TRACE(number);
    double expected = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), expected);
    // In "..5" from_chars finds no number and reports an error; the measure is then expected to be
    // 0. In "1..5" it stops at the second point and gives 1.
    if (error != std::errc()) expected = 0;
    EXPECT_EQ(ParseMeasure(std::string(number) + "px").value, expected);
  }
}

TEST(ParseMeasure, NumbersBeyondDoubleReadAsAtofReadsThem) {
  // Four hundred nines exceed the largest double, about 1.8e308, and must read as infinity, which
  // then converts to INT_MAX. In the last case a 1 after 400 zeros is below the smallest double
  // and reads as 0.
  const std::string huge(400, '9');
  EXPECT_EQ(ParseMeasure(huge + "pt").value, std::numeric_limits<double>::infinity());
  EXPECT_EQ(MeasureToTwips(ParseMeasure(huge + "pt").value, MeasureUnit::Pt), INT_MAX);
  EXPECT_EQ(ParseMeasure("-" + huge + "pt").value, -std::numeric_limits<double>::infinity());
  EXPECT_EQ(ParseMeasure("0." + std::string(400, '0') + "1pt").value, 0.0);
}

TEST(ParseMeasure, IgnoresTheProcessLocale) {
  // Passing a null pointer only asks for the current locale. The name is copied because a later
  // setlocale call may overwrite the string it returned.
  const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
  bool decimalComma = false;
  // Locale names differ between systems and setlocale returns null for one that is not installed,
  // so several are tried until one really uses a decimal comma. Under such a locale strtod would
  // stop at the point and read 1.5 as 1.
  for (const char* name : {"de_DE.UTF-8", "de_DE", "fr_FR.UTF-8", "fr_FR"}) {
    if (std::setlocale(LC_NUMERIC, name) != nullptr && *std::localeconv()->decimal_point == ',') {
      decimalComma = true;
      break;
    }
  }
  const Measure measure = ParseMeasure("1.5pt");
  // The locale belongs to the whole process, so it is restored before the skip or the check can
  // leave the test.
  std::setlocale(LC_NUMERIC, saved.c_str());
  if (!decimalComma) GTEST_SKIP() << "no locale with a decimal comma is installed";
  EXPECT_DOUBLE_EQ(measure.value, 1.5);
}

TEST(MeasureToTwips, FontSizeStepsAndSaturation) {
  // Each step up multiplies by 1.2 and each step down divides by it, starting from -220, and the
  // fraction is cut off: step 1 is -264, step 2 is -316.8 and gives -316. The negative sign sets
  // these results apart from those of positive lengths.
  const int expected[] = {-127, -152, -183, -220, -264, -316, -380};
  for (int step = -3; step <= 3; ++step) {
    EXPECT_EQ(MeasureToTwips(step, MeasureUnit::Keyword), expected[step + 3]) << step;
  }
  EXPECT_EQ(MeasureToTwips(1e6, MeasureUnit::Keyword), INT_MIN);
  EXPECT_EQ(MeasureToTwips(std::nan(""), MeasureUnit::Pt), 0);
  // At 20 twips to the point this is 2147483660, just past INT_MAX; one point less would still
  // fit.
  EXPECT_EQ(MeasureToTwips(107374183, MeasureUnit::Pt), INT_MAX);
  EXPECT_EQ(MeasureToTwips(-107374183, MeasureUnit::Pt), INT_MIN);
  EXPECT_EQ(MeasureToTwips(12, MeasureUnit::Em), 0);
  EXPECT_EQ(MeasureToTwips(12, MeasureUnit::Percent), 0);
  EXPECT_EQ(MeasureToTwips(12, MeasureUnit::None), 0);
}

TEST(IsLengthUnit, OnlyUnitsThatConvertToTwips) {
  using U = MeasureUnit;
  for (U unit : {U::Pt, U::Px, U::Cm, U::Mm, U::Pc, U::In}) EXPECT_TRUE(isLengthUnit(unit));
  // Em and percent need a base size to become twips, and MeasureToTwips has none, so it gives 0
  // for them.
  for (U unit : {U::None, U::Em, U::Percent, U::Keyword}) EXPECT_FALSE(isLengthUnit(unit));
}

TEST(ValueShapes, LengthIntegerAndNumber) {
  struct Case {
    std::string text;
    bool length, integer, number;
  };
  // IsLength is wider than isLengthUnit, as it takes em and percent too. It is also narrower than
  // ParseMeasure in one respect: 12PX fails because the unit must be in lower case. A zero may be
  // a length without a unit, so 0 passes all three tests, while +0 is a length but neither an
  // integer nor a number.
  const Case cases[] = {
      {"12px", true, false, false},  {"0.5em", true, false, false},  {"-1cm", true, false, false},
      {"50%", true, false, false},   {".5in", true, false, false},   {"12pxx", true, false, false},
      {"0", true, true, true},       {"12", false, true, true},      {"px", false, false, false},
      {"12ex", false, false, false}, {"12p", false, false, false},   {"12e", false, false, false},
      {"", false, false, false},     {"-", false, false, false},     {"3", false, true, true},
      {"-12", false, true, true},    {"1.5", false, false, true},    {"+3", false, false, false},
      {"- 2", false, false, true},   {"-.5", false, false, true},    {"1.2.3", false, false, false},
      {"1e3", false, false, false},  {"12PX", false, false, false},  {"1 2", false, false, false},
      {"-0", true, true, true},      {"+0", true, false, false},     {".0", true, false, true},
      {"0.", false, false, true},    {"0.0.0", false, false, false}, {"-1", false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(IsLength(c.text), c.length);
    EXPECT_EQ(IsInteger(c.text), c.integer);
    EXPECT_EQ(IsNumber(c.text), c.number);
  }
}

TEST(ValueShapes, PlainNumbersAndBareZeros) {
  struct Case {
    std::string text;
    bool plain, zero, nonNegative;
  };
  // A plain number is an optional single sign and digits with at most one point, which needs a
  // digit after it: .0 passes and 0. does not. Minus zero still counts as non-negative, since its
  // value is zero, whereas -2.5 is plain but negative.
  const Case cases[] = {
      {"0", true, true, true},      {"-0", true, true, true},       {"+0", true, true, true},
      {"0.0", true, true, true},    {".0", true, true, true},       {"00", true, true, true},
      {"-.000", true, true, true},  {"1", true, false, true},       {"1.5", true, false, true},
      {"+.5", true, false, true},   {"-2.5", true, false, false},   {"0.", false, false, false},
      {".", false, false, false},   {"", false, false, false},      {"-", false, false, false},
      {"+-0", false, false, false}, {"0.0.0", false, false, false}, {"0pt", false, false, false},
      {"0 ", false, false, false},  {"1e3", false, false, false},   {"- 0", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(isPlainNumber(c.text), c.plain);
    EXPECT_EQ(isBareZero(c.text), c.zero);
    EXPECT_EQ(isNonNegativeNumber(c.text), c.nonNegative);
  }
}

TEST(SizeKeywords, FontSizeStepsBorderWidthsAndFamilies) {
  EXPECT_EQ(FontSizeStep("xx-small"), -3);
  EXPECT_EQ(FontSizeStep("medium"), 0);
  EXPECT_EQ(FontSizeStep("Large"), 1);
  EXPECT_EQ(FontSizeStep("XX-LARGE"), 3);
  // An unknown word gives 0, the same step as medium, so the result alone cannot tell whether the
  // keyword was recognised.
  EXPECT_EQ(FontSizeStep(""), 0);
  EXPECT_EQ(FontSizeStep("larger"), 0);

  EXPECT_EQ(BorderWidthPixels("thin"), 2);
  EXPECT_EQ(BorderWidthPixels("Medium"), 4);
  EXPECT_EQ(BorderWidthPixels("THICK"), 6);
  // Here 0 does mean that the word is no width keyword, because the three keywords give 2, 4 and
  // 6.
  EXPECT_EQ(BorderWidthPixels("4px"), 0);
  EXPECT_EQ(BorderWidthPixels(""), 0);

  EXPECT_EQ(ResolveFontFamily("serif"), "Times New Roman");
  EXPECT_EQ(ResolveFontFamily("sans-serif"), "Arial");
  EXPECT_EQ(ResolveFontFamily("cursive"), "Comic Sans MS");
  EXPECT_EQ(ResolveFontFamily("fantasy"), "Impact");
  EXPECT_EQ(ResolveFontFamily("monospace"), "Courier New");
  // Generic family names match only in exact lower case and without blanks; any other name comes
  // back as it was given.
  EXPECT_EQ(ResolveFontFamily("Serif"), "Serif");
  EXPECT_EQ(ResolveFontFamily("serif "), "serif ");
}

TEST(Measure, TruncationSaturates) {
  EXPECT_EQ(truncateToInt(1.9), 1);
  EXPECT_EQ(truncateToInt(-1.9), -1);
  // Converting a double outside the range of int is undefined in C++, so the limits and NaN have
  // to be dealt with before the cast.
  EXPECT_EQ(truncateToInt(2147483647.5), INT_MAX);
  EXPECT_EQ(truncateToInt(-2147483648.5), INT_MIN);
  EXPECT_EQ(truncateToInt(1e300), INT_MAX);
  EXPECT_EQ(truncateToInt(-std::numeric_limits<double>::infinity()), INT_MIN);
  EXPECT_EQ(truncateToInt(std::nan("")), 0);
}

TEST(Rounding, HalfAwayFromZeroWithSaturation) {
  EXPECT_EQ(RoundHalfAway(0.5), 1);
  EXPECT_EQ(RoundHalfAway(-0.5), -1);
  EXPECT_EQ(RoundHalfAway(0.49), 0);
  EXPECT_EQ(RoundHalfAway(-0.667), -1);
  EXPECT_EQ(RoundHalfAway(0), 0);
  EXPECT_EQ(RoundHalfAway(1e300), INT_MAX);
  EXPECT_EQ(RoundHalfAway(-1e300), INT_MIN);
  EXPECT_EQ(RoundHalfAway(std::nan("")), 0);

  EXPECT_EQ(TwipsToPixels(1440, 96), 96);
  // Pixels are twips times dots per inch over 1440. At 96, -10 twips is -0.667 and rounds to -1,
  // while 7 twips is 0.467 and rounds to 0.
  EXPECT_EQ(TwipsToPixels(-10, 96), -1);
  EXPECT_EQ(TwipsToPixels(15, 96), 1);
  EXPECT_EQ(TwipsToPixels(7, 96), 0);
  EXPECT_EQ(TwipsToPixels(INT_MAX, 1e9), INT_MAX);
}

}  // namespace
}  // namespace orv::css
