/*
 * Checks the reading of colour text into an integer and an alpha view, the shape test for colours,
 * the formatting back to hex, and the token splitter. Colours are held with red in the lowest byte
 * and blue in the third, so #123456 reads as 0x563412. ParseColor and IsColorValue are separate
 * questions with different answers for some texts, and each has its own table.
 */
#include "css/values/color.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/platform.h"

namespace orv::css {
namespace {

TEST(ParseColor, ReadsHexNamedAndFunctionalColors) {
  struct Case {
    std::string text;
    std::int32_t color;
    std::string alpha;
  };
  // A color of -1 means that no colour was read, which is also the answer for transparent.
  // Channels above the range are clamped, so 300 becomes 255, while a negative or fractional
  // channel fails the whole text. Percentages scale to 255, and their halves do not all go the
  // same way: 10% is 25.5 and gives 26, but 50% is 127.5 and gives 127, so another way of rounding
  // would break these rows. In #ff00zz the digits stop at ff00, which leaves green alone set.
  const Case cases[] = {
      {"#fff", 16777215, ""},
      {"#FFFFFF", 16777215, ""},
      {"#f00", 255, ""},
      {"#0000ff", 16711680, ""},
      {"#123456", 0x563412, ""},
      {"#fffff", -1, ""},
      {"#ffffff0", -1, ""},
      {"#", -1, ""},
      {" #fff", -1, ""},
      {"#fff  \t", 16777215, ""},
      {"", -1, ""},
      {"   ", -1, ""},
      // Six characters read as strtol reads them: digits up to the first other character,
      // with leading blanks, a sign and 0x accepted.
      {"#zzzzzz", 0, ""},
      {"#ff00zz", 0x00ff00, ""},
      {"#-00001", 0xffffff, ""},
      {"#+0000f", 0x0f0000, ""},
      {"#0x00ff", 0xff0000, ""},
      {"#0xzzzz", 0, ""},
      {"#  00ff", 0xff0000, ""},
      {"#- 00ff", 0, ""},
      {"#    +f", 0x0f0000, ""},
      {"#f-f", 0xff0000, ""},
      {"Red", 255, ""},
      {"RED", 255, ""},
      {"grey", 8421504, ""},
      {"gray", 8421504, ""},
      {"mediumpurple", 0xd87093, ""},
      {"palevioletred", 0x9370d8, ""},
      {"lightgoldenrodyellow", 0xd2fafa, ""},
      {"transparent", -1, ""},
      {"rgb(255,0,0)", 255, ""},
      {"rgb(255, 0, 0)", 255, ""},
      {"rgb(255 0 0)", 255, ""},
      {"RGB(255,0,0)", 255, ""},
      {"rgb(255,0,0", 255, ""},
      {"rgb(1,2,3) ", 0x030201, ""},
      {"rgb(100%,50%,0%)", 127 * 256 + 255, ""},
      {"rgb(10%,25%,90%)", 26 + 64 * 256 + 229 * 65536, ""},
      {"rgb(%,0,0)", 0, ""},
      {"rgb(300,0,0)", 255, ""},
      {"rgb(99999999999999999999,0,200%)", 255 + 255 * 65536, ""},
      {"rgb(0,-5,0)", -1, ""},
      {"rgb(255,0)", -1, ""},
      {"rgb(255,0,0,1)", -1, ""},
      {"rgb(255\t0 0)", -1, ""},
      {"rgba(255,0,0)", -1, ""},
      {"rgba(0,0,255,0.5)", 16711680, "0.5"},
      {"RGBA(0, 0, 255, 0.5E0)", 16711680, "0.5E0"},
      {"rgba(0,0,x,0.5)", -1, ""},
      {"rgb(12.7,0,0)", -1, ""},
      {"rgb(abc,0,0)", -1, ""},
      {"rgb(+1,0,0)", -1, ""},
      {"rgb(12.5%,0%,0%)", -1, ""},
      {"rgb(1%%,0,0)", -1, ""},
      {"rgbx", -1, ""},
      {"rgx(1,2,3)", -1, ""},
      {"rgbaa(1,2,3,4)", -1, ""},
      {"rgb(", -1, ""},
      {"rgba(", -1, ""},
      {"rgb(1,2,3,)", 0x030201, ""},
      {"rgb(1,2,3))", -1, ""},
      {"Rgba(1,2,3,X)", 0x030201, "X"},
      {"rgb (1,2,3)", -1, ""},
      {"redx", -1, ""},
      {"re", -1, ""},
      {"lightgoldenrodyellowx", -1, ""},
      {"DarkSlateGrey", 0x4f4f2f, ""},
      {"yellowgreen", 0x32cd9a, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const ColorWithAlpha read = ParseColor(c.text);
    EXPECT_EQ(read.color, c.color);
    EXPECT_EQ(read.alpha, c.alpha);
  }
}

TEST(ParseColor, AlphaIsAViewOfTheTextAsWritten) {
  const std::string text = "RGBA(0, 0, 255, 0.5E0)  ";
  const ColorWithAlpha read = ParseColor(text);
  EXPECT_EQ(read.color, 16711680);
  EXPECT_EQ(read.alpha, "0.5E0");
  // Comparing the pointers proves that alpha points into the text and is no copy; the 0 of 0.5E0
  // is character 16, counted from zero. A caller must therefore keep the text alive for as long as
  // it uses alpha.
  EXPECT_EQ(read.alpha.data(), text.data() + 16);
  EXPECT_TRUE(ParseColor("rgb(1,2,3)").alpha.empty());
  // When a channel cannot be read, the alpha is left empty along with the missing colour.
  EXPECT_TRUE(ParseColor("rgba(1,2,x,4)").alpha.empty());
}

TEST(ParseColor, SystemColorsAreThoseOfLoadTime) {
  const auto color = [](std::string_view text) { return ParseColor(text).color; };
  // The mask keeps the three colour bytes, the form in which ParseColor returns a system colour.
  EXPECT_EQ(color("background"), static_cast<std::int32_t>(platform::sysColor(1) & 0xFFFFFFu));
  EXPECT_EQ(color("GreyText"), static_cast<std::int32_t>(platform::sysColor(17) & 0xFFFFFFu));
  EXPECT_EQ(color("threedface"), color("buttonface"));
  EXPECT_EQ(color("windowtext"), static_cast<std::int32_t>(platform::sysColor(8) & 0xFFFFFFu));
  // These names give no colour. Of the two spellings only greytext is known, although gray and
  // grey both work as plain colours.
  EXPECT_EQ(color("buttonshadow"), -1);
  EXPECT_EQ(color("inactivecaptiontext"), -1);
  EXPECT_EQ(color("graytext"), -1);
}

TEST(IsColorValue, ShapesOfColors) {
  struct Case {
    std::string text;
    bool color;
  };
  // The answer rests on the look of the text, not on whether ParseColor can read it. Lower-case
  // rgb at the start is enough, so rgbxyz passes, whereas RGB(1,2,3) fails although ParseColor
  // reads upper-case RGB. Hex text is judged more strictly here: #zzzzzz is refused, yet
  // ParseColor reads it as 0.
  const Case cases[] = {
      {"rgbxyz", true},      {"rgb", true},
      {"RGB(1,2,3)", false}, {"rgb(1,2,3)", true},
      {"#ggg", false},       {"#abcd", false},
      {"#ABC", true},        {"#abcdef", true},
      {"#abcdeg", false},    {"#fff ", true},
      {"#zzzzzz", false},    {"red", true},
      {"ReD", true},         {"transparent", false},
      {"background", true},  {"re", false},
      {"", false},           {"  ", false},
      {"#-00001", false},    {"aliceblue", true},
      {"yellowgreen", true}, {"lightgoldenrodyellowx", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(IsColorValue(c.text), c.color);
  }
}

// The lowest byte is written first, so 0x00FF8000 comes out as #0080FF. The top byte is ignored,
// which makes -1 print as white; a missing colour has to be noticed before formatting.
TEST(FormatColor, UpperCaseHexRedFirst) {
  EXPECT_EQ(FormatColor(255), "#FF0000");
  EXPECT_EQ(FormatColor(0), "#000000");
  EXPECT_EQ(FormatColor(0x00FF8000), "#0080FF");
  EXPECT_EQ(FormatColor(0x0000FF), "#FF0000");
  EXPECT_EQ(FormatColor(0x12abcdef), "#EFCDAB");
  EXPECT_EQ(FormatColor(-1), "#FFFFFF");
}

// The runs are views into the text, so nothing of it is copied.
TEST(SplitTokens, RunsOutsideTheSeparatorsAsViews) {
  using Tokens = std::vector<std::string_view>;
  // The separators form a set of characters, not a string to search for: with comma and blank, "1,
  // 2 ,3" gives three runs, but with the comma alone " Helvetica" keeps its blank. Runs are never
  // empty, and an empty set leaves the text whole.
  const struct {
    std::string_view text;
    std::string_view separators;
    Tokens runs;
  } cases[] = {
      {"", ", ", {}},
      {", ,", ", ", {}},
      {"1, 2 ,3", ", ", {"1", "2", "3"}},
      {"  a", " ", {"a"}},
      {"Arial, Helvetica", ",", {"Arial", " Helvetica"}},
      {"abc", "", {"abc"}},
      {"a\tb c", " ", {"a\tb", "c"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Tokens runs;
    SplitTokens(c.text, c.separators, [&](std::string_view run) { runs.push_back(run); });
    EXPECT_EQ(runs, c.runs);
    // Both ends of each run must lie within the original text, which a copy would not satisfy.
    for (const std::string_view run : runs)
      EXPECT_TRUE(run.data() >= c.text.data() && run.data() + run.size() <= c.text.data() + c.text.size());
    // firstToken must agree with the first run of SplitTokens, and gives an empty view when there
    // are no runs.
    EXPECT_EQ(firstToken(c.text, c.separators), c.runs.empty() ? std::string_view() : c.runs.front());
  }
}

}  // namespace
}  // namespace orv::css
