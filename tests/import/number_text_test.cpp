/*
 * Checks the reading of numbers from the start of a text, where trailing characters are ignored
 * and a text without a number gives 0, and the scaling of a fraction to a byte.
 */
#include "import/number_text.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace orv::import {
namespace {

// Reading stops at the first character that is no digit, so 12.5 gives 12. Values beyond the range
// of int stop at its limits.
TEST(NumberText, ReadsLeadingIntegersLikeAtoiWithoutOverflow) {
  const struct {
    const char* text;
    int value;
  } rows[] = {
      {"5", 5},
      {"-3", -3},
      {"+7", 7},
      {"  12x", 12},
      {"12.5", 12},
      {"auto", 0},
      {"", 0},
      {"-", 0},
      {"2147483647", 2147483647},
      {"99999999999999999999", std::numeric_limits<int>::max()},
      {"-99999999999999999999", std::numeric_limits<int>::min()},
  };
  for (const auto& row : rows) EXPECT_EQ(readLeadingInteger(row.text), row.value) << row.text;
}

// At most one sign may come, directly before the number: both "- 2" and "+-2" give 0.
TEST(NumberText, ReadsLeadingNumbersLikeAtofInAnyLocale) {
  const struct {
    const char* text;
    double value;
  } rows[] = {
      {"0.5", 0.5}, {"-.5", -0.5}, {" 1.25abc", 1.25}, {"1.2.3", 1.2}, {"1e3", 1000}, {"abc", 0}, {"", 0},
      {"- 2", 0},   {".", 0},      {"1e-999", 0},      {"+2", 2},      {"+-2", 0},    {"-+2", 0},
  };
  for (const auto& row : rows) EXPECT_DOUBLE_EQ(readLeadingNumber(row.text), row.value) << row.text;
  // Compared exactly, since EXPECT_DOUBLE_EQ would also accept the largest finite double, the
  // neighbour of infinity.
  EXPECT_EQ(readLeadingNumber("1e999"), std::numeric_limits<double>::infinity());
  EXPECT_EQ(readLeadingNumber("-1e999"), -std::numeric_limits<double>::infinity());
  // Too large without an exponent.
  EXPECT_EQ(readLeadingNumber(std::string(400, '9')), std::numeric_limits<double>::infinity());
}

// Fractions are held to 0 through 1 and scaled by 255: 0.5 gives 127.5 and so 128, 0.25 gives
// 63.75 and so 64.
TEST(NumberText, FractionsBecomeBytesRoundedHalfAway) {
  const struct {
    const char* text;
    int byte;
  } rows[] = {
      {"0.5", 128}, {"1.7", 255}, {"-1", 0}, {"0", 0}, {"1", 255}, {"0.25", 64}, {"abc", 0}, {"nan", 0}, {"1e999", 255},
  };
  for (const auto& row : rows) EXPECT_EQ(fractionToByte(row.text), row.byte) << row.text;
}

}  // namespace
}  // namespace orv::import
