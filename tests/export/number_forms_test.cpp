/*
 * Checks how lengths in twips are written as decimal text: as points, at 20 twips to the point,
 * and as whole pixels at a given resolution, at 1440 twips to the inch. Small wrappers give the
 * append functions an empty string, so that each result can be compared whole.
 */
#include "export/number_forms.h"

#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <string>

namespace orv::exporter {
namespace {

std::string pointNumber(int twips) {
  std::string text;
  appendPointNumber(text, twips);
  return text;
}

std::string pixelNumber(int twips, int pixelsPerInch) {
  std::string text;
  appendPixelNumber(text, twips, pixelsPerInch);
  return text;
}

TEST(NumberForms, PointNumbersHaveSixSignificantDigitsAndNoTrailingZeros) {
  struct Row {
    int twips;
    const char* points;
  };
  for (const Row row :
       {Row{240, "12"}, Row{30, "1.5"}, Row{1, "0.05"}, Row{283, "14.15"}, Row{-170, "-8.5"}, Row{32767, "1638.35"},
        Row{-32768, "-1638.4"}, Row{0, "0"}, Row{-1, "-0.05"}, Row{65535, "3276.75"}}) {
    EXPECT_EQ(pointNumber(row.twips), row.points) << row.twips << " twips";
  }
}

// Every value a 16-bit field can hold, against the %g form with 6 significant digits.
TEST(NumberForms, PointNumbersOfEverySixteenBitFieldAreTheGeneralFormWithSixDigits) {
  // The range joins the signed and unsigned 16-bit values. Steps of 0.05 and at most four digits
  // before the point fit six significant digits, so nothing is rounded away: 65535 gives 3276.75.
  for (int twips = -32768; twips <= 65535; ++twips) {
    char expected[32];
    // std::to_chars ignores the locale and writes no terminating zero, so the string has to end at
    // end.ptr.
    const auto end = std::to_chars(expected, expected + sizeof expected, twips / 20.0, std::chars_format::general, 6);
    ASSERT_EQ(pointNumber(twips), std::string(expected, end.ptr)) << twips << " twips";
  }
}

TEST(NumberForms, PointNumbersIgnoreTheProcessLocale) {
  // Copied because later setlocale calls may overwrite the text the returned pointer refers to.
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  bool commaLocale = false;
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "German_Germany.1252"}) {
    if (std::setlocale(LC_ALL, name) != nullptr) {
      commaLocale = true;
      break;
    }
  }
  // A failed setlocale changes nothing, so there is no locale to restore before skipping.
  if (!commaLocale) GTEST_SKIP() << "no locale with a decimal comma is installed";
  const std::string points = pointNumber(283);
  std::setlocale(LC_ALL, previous.c_str());
  EXPECT_EQ(points, "14.15");
}

TEST(NumberForms, PixelNumbersRoundHalfAwayFromZeroAtTheMeasuredResolution) {
  struct Row {
    int twips, pixelsPerInch;
    const char* pixels;
  };
  // Pixels are twips * resolution / 1440: 7 at 96 is 0.47 and gives 0, -10 at 96 is -0.67 and
  // gives -1, and 5 at 144 is exactly 0.5 and gives 1.
  for (const Row row :
       {Row{15, 96, "1"}, Row{7, 96, "0"}, Row{1440, 96, "96"}, Row{-10, 96, "-1"}, Row{1440, 120, "120"},
        Row{12, 120, "1"}, Row{11, 120, "1"}, Row{5, 144, "1"}, Row{65535, 96, "4369"}}) {
    EXPECT_EQ(pixelNumber(row.twips, row.pixelsPerInch), row.pixels)
        << row.twips << " twips at " << row.pixelsPerInch << " pixels per inch";
  }
}

}  // namespace
}  // namespace orv::exporter
