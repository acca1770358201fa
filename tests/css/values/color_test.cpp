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
      {"RGBA(0, 0, 255, 0.5E0)", 16711680, "0.5e0"},
      {"rgba(0,0,x,0.5)", -1, ""},
      {"rgb(12.7,0,0)", -1, ""},
      {"rgb(abc,0,0)", -1, ""},
      {"rgb(+1,0,0)", -1, ""},
      {"rgb(12.5%,0%,0%)", -1, ""},
      {"rgb(1%%,0,0)", -1, ""},
      {"rgbx", -1, ""},
      {"rgb(", -1, ""},
      {"rgba(", -1, ""},
      {"rgb(1,2,3,)", 0x030201, ""},
      {"rgb(1,2,3))", -1, ""},
      {"Rgba(1,2,3,X)", 0x030201, "x"},
      {"rgb (1,2,3)", -1, ""},
      {"redx", -1, ""},
      {"re", -1, ""},
      {"lightgoldenrodyellowx", -1, ""},
      {"DarkSlateGrey", 0x4f4f2f, ""},
      {"yellowgreen", 0x32cd9a, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string alpha = "left over";
    EXPECT_EQ(ParseColor(c.text, alpha), c.color);
    EXPECT_EQ(alpha, c.alpha);
  }
}

TEST(ReadColor, AlphaIsAViewOfTheTextAsWritten) {
  const std::string text = "RGBA(0, 0, 255, 0.5E0)  ";
  const ColorWithAlpha read = ReadColor(text);
  EXPECT_EQ(read.color, 16711680);
  EXPECT_EQ(read.alpha, "0.5E0");
  EXPECT_EQ(read.alpha.data(), text.data() + 16);
  EXPECT_TRUE(ReadColor("rgb(1,2,3)").alpha.empty());
  EXPECT_TRUE(ReadColor("rgba(1,2,x,4)").alpha.empty());
}

TEST(ParseColor, SystemColorsAreThoseOfLoadTime) {
  std::string alpha;
  EXPECT_EQ(ParseColor("background", alpha), static_cast<std::int32_t>(platform::sysColor(1) & 0xFFFFFFu));
  EXPECT_EQ(ParseColor("GreyText", alpha), static_cast<std::int32_t>(platform::sysColor(17) & 0xFFFFFFu));
  EXPECT_EQ(ParseColor("threedface", alpha), ParseColor("buttonface", alpha));
  EXPECT_EQ(ParseColor("windowtext", alpha), static_cast<std::int32_t>(platform::sysColor(8) & 0xFFFFFFu));
  EXPECT_EQ(ParseColor("buttonshadow", alpha), -1);
  EXPECT_EQ(ParseColor("inactivecaptiontext", alpha), -1);
  EXPECT_EQ(ParseColor("graytext", alpha), -1);
}

TEST(IsColorValue, ShapesOfColors) {
  struct Case {
    std::string text;
    bool color;
  };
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

TEST(FormatColor, UpperCaseHexRedFirst) {
  EXPECT_EQ(FormatColor(255), "#FF0000");
  EXPECT_EQ(FormatColor(0), "#000000");
  EXPECT_EQ(FormatColor(0x00FF8000), "#0080FF");
  EXPECT_EQ(FormatColor(0x0000FF), "#FF0000");
  EXPECT_EQ(FormatColor(0x12abcdef), "#EFCDAB");
  EXPECT_EQ(FormatColor(-1), "#FFFFFF");
}

TEST(SplitTokens, RunsOutsideTheSeparators) {
  using Tokens = std::vector<std::string>;
  EXPECT_EQ(SplitTokens("", ", "), Tokens{});
  EXPECT_EQ(SplitTokens(", ,", ", "), Tokens{});
  EXPECT_EQ(SplitTokens("1, 2 ,3", ", "), (Tokens{"1", "2", "3"}));
  EXPECT_EQ(SplitTokens("  a", " "), (Tokens{"a"}));
  EXPECT_EQ(SplitTokens("Arial, Helvetica", ","), (Tokens{"Arial", " Helvetica"}));
  EXPECT_EQ(SplitTokens("abc", ""), (Tokens{"abc"}));
}

// FirstToken and ForEachToken see the runs SplitTokens copies, as views into the text.
TEST(SplitTokens, ViewsAgreeWithTheCopies) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"", ", "},  {", ,", ", "},   {"1, 2 ,3", ", "}, {"  a", " "}, {"Arial, Helvetica", ","},
      {"abc", ""}, {"a\tb c", " "},
  };
  for (const auto& [text, separators] : cases) {
    SCOPED_TRACE(text);
    const std::vector<std::string> copies = SplitTokens(text, separators);
    std::vector<std::string_view> views;
    ForEachToken(text, separators, [&](std::string_view token) { views.push_back(token); });
    ASSERT_EQ(views.size(), copies.size());
    for (std::size_t i = 0; i < views.size(); ++i) {
      EXPECT_EQ(views[i], copies[i]);
      EXPECT_TRUE(views[i].data() >= text.data() && views[i].data() + views[i].size() <= text.data() + text.size());
    }
    EXPECT_EQ(FirstToken(text, separators), copies.empty() ? std::string_view() : std::string_view(copies.front()));
  }
}

}  // namespace
}  // namespace orv::css
