#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <type_traits>

#include "platform/platform.h"
#include "platform/posix/posix_host.h"

namespace orv::platform {
namespace {

std::string toAnsi(const std::u16string& text) {
  const int units = static_cast<int>(text.size());
  const int needed = wideToAnsi(text.data(), units, nullptr, 0);
  std::string ansi(static_cast<std::size_t>(needed), '\0');
  // The second call must return the count the first one announced. An explicit length adds no
  // terminating zero.
  EXPECT_EQ(wideToAnsi(text.data(), units, ansi.data(), needed), needed);
  return ansi;
}

std::u16string toWide(const std::string& text) {
  const int bytes = static_cast<int>(text.size());
  const int needed = ansiToWide(text.data(), bytes, nullptr, 0);
  std::u16string wide(static_cast<std::size_t>(needed), u'\0');
  EXPECT_EQ(ansiToWide(text.data(), bytes, wide.data(), needed), needed);
  return wide;
}

TEST(CodePage1252, HighBytesMapAsTheSystemTableDoes) {
  struct Row {
    unsigned char byte;
    char16_t unit;
  };
  // Bytes without a character in the table, such as 0x81, map to the unit of the same value. Each
  // row is checked in both directions.
  const Row rows[] = {
      {0x80, 0x20AC}, {0x81, 0x0081}, {0x82, 0x201A}, {0x83, 0x0192}, {0x8A, 0x0160}, {0x8C, 0x0152}, {0x8D, 0x008D},
      {0x8E, 0x017D}, {0x8F, 0x008F}, {0x90, 0x0090}, {0x91, 0x2018}, {0x96, 0x2013}, {0x97, 0x2014}, {0x99, 0x2122},
      {0x9D, 0x009D}, {0x9F, 0x0178}, {0xA0, 0x00A0}, {0xE9, 0x00E9}, {0xFF, 0x00FF}, {0x41, 0x0041},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(toWide(std::string(1, static_cast<char>(row.byte))), std::u16string(1, row.unit))
        << "byte 0x" << std::hex << int{row.byte};
    EXPECT_EQ(toAnsi(std::u16string(1, row.unit)), std::string(1, static_cast<char>(row.byte)))
        << "unit 0x" << std::hex << int{row.unit};
  }
}

TEST(CodePage1252, EveryByteRoundTripsAndForeignCharactersBecomeQuestionMarks) {
  std::string all;
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(toAnsi(toWide(all)), all);
  // Converted at once, bytes are taken in chunks; one by one, each goes through the table.
  std::u16string oneByOne;
  for (const char byte : all) oneByOne += toWide(std::string(1, byte));
  EXPECT_EQ(toWide(all), oneByOne);
  // U+0080 is lost because byte 0x80 stands for the euro sign, U+20AC. The surrogate pair counts
  // as two units, which makes five question marks.
  EXPECT_EQ(toAnsi(u"a\u0080\u0100\u65E5\xD83D\xDE00z"), "a?????z") << "one '?' per unit the code page lacks";
}

TEST(CodePage1252, EveryUnitBecomesTheByteOfThatUnitOrAQuestionMark) {
  std::u16string units;
  for (unsigned unit = 0; unit <= 0xFFFF; ++unit) units += static_cast<char16_t>(unit);
  std::string expected(units.size(), '?');
  for (int b = 0; b < 256; ++b) {
    const std::u16string unit = toWide(std::string(1, static_cast<char>(b)));
    ASSERT_EQ(unit.size(), 1u);
    expected[unit[0]] = static_cast<char>(b);
  }
  const std::string converted = toAnsi(units);
  ASSERT_EQ(converted.size(), expected.size());
  for (std::size_t unit = 0; unit < units.size(); ++unit)
    ASSERT_EQ(converted[unit], expected[unit]) << "unit 0x" << std::hex << unit;
}

TEST(CodePage1252, SizeQueryTerminatorAndRefusals) {
  char target[8] = "-------";
  EXPECT_EQ(wideToAnsi(u"abc", -1, nullptr, 0), 4) << "-1 includes the terminating zero";
  EXPECT_EQ(wideToAnsi(u"abc", -1, target, 4), 4);
  EXPECT_STREQ(target, "abc");
  std::memcpy(target, "-------", 8);
  EXPECT_EQ(wideToAnsi(u"abcd", 4, target, 3), 0) << "output too small";
  EXPECT_STREQ(target, "-------") << "nothing is written when it does not fit";
  EXPECT_EQ(wideToAnsi(u"abc", 0, target, 8), 0);
  EXPECT_EQ(wideToAnsi(u"abc", -2, target, 8), 0);
  EXPECT_EQ(wideToAnsi(nullptr, 3, target, 8), 0);
  EXPECT_EQ(wideToAnsi(u"abc", 3, nullptr, 8), 0);
  EXPECT_EQ(wideToAnsi(u"abc", 3, target, -1), 0) << "a negative size";

  char16_t wide[4] = {u'-', u'-', u'-', u'-'};
  EXPECT_EQ(ansiToWide("xy", -1, nullptr, 0), 3);
  EXPECT_EQ(ansiToWide("xy", 2, wide, 1), 0);
  EXPECT_EQ(ansiToWide("xy", 2, wide, -1), 0);
  EXPECT_EQ(wide[0], u'-');
  EXPECT_EQ(ansiToWide("xy", -1, wide, 4), 3);
  EXPECT_EQ(std::u16string(wide, 3), std::u16string(u"xy\0", 3));
}

// Code page 932 (Shift JIS) through iconv; the setting is process-wide, so it is put back.
class CodePage932 : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!posix::setAnsiCodePage(932)) GTEST_SKIP() << "iconv does not know CP932 here";
  }
  // GoogleTest calls this even when SetUp has skipped the test.
  void TearDown() override { EXPECT_TRUE(posix::setAnsiCodePage(1252)); }
};

TEST_F(CodePage932, RoundTripsDoubleByteText) {
  const std::u16string text = u"A\u65E5\u672C\uFF71z";  // A, two kanji, half-width katakana A, z
  const std::string ansi = toAnsi(text);
  // Each kanji takes two bytes and the half-width katakana one, 0xB1. The second byte of a kanji
  // can lie in the ASCII range, as 0x7B does here.
  EXPECT_EQ(ansi, "A\x93\xfa\x96\x7b\xb1z");
  EXPECT_EQ(toWide(ansi), text);
}

TEST_F(CodePage932, SizeQueryCountsBytesAndTooSmallFails) {
  const std::u16string text = u"\u65E5\u672C";
  EXPECT_EQ(wideToAnsi(text.data(), 2, nullptr, 0), 4);
  char target[4];
  EXPECT_EQ(wideToAnsi(text.data(), 2, target, 3), 0);
  EXPECT_EQ(ansiToWide("\x93\xfa\x96\x7b", 4, nullptr, 0), 2);
  EXPECT_EQ(toAnsi(u"a\u00E9\xD83D\xDE00"
                   u"b"),
            "a???b")
      << "one '?' per unit the code page lacks, as in code page 1252";
}

// ASCII is the code page's own, so stretches of it need no converter: the text comes out as
// converted whole wherever they stand and however long they are, and bytes join into one
// character across them.
TEST_F(CodePage932, AsciiStretchesAroundConvertedCharacters) {
  const std::string run(40, 'x');
  const std::u16string wideRun(run.begin(), run.end());
  struct Row {
    std::u16string text;
    std::string ansi;
  };
  const Row rows[] = {
      {wideRun + u"\u65E5" + wideRun, run + "\x93\xfa" + run},
      {u"\u65E5" + wideRun + u"\xD83D" + u"ab\u672C", "\x93\xfa" + run + "?ab\x96\x7b"},
      {u"\xD83D" + wideRun + u"\xDE00", "?" + run + "?"},
      {wideRun + u"\xD83D\xDE00" + wideRun, run + "??" + run},
      {u"\u00E9" + wideRun.substr(0, 31) + u"\u65E5" + wideRun.substr(0, 32) + u"\u00E9",
       "?" + run.substr(0, 31) + "\x93\xfa" + run.substr(0, 32) + "?"},
  };
  for (const Row& row : rows) EXPECT_EQ(toAnsi(row.text), row.ansi);
  EXPECT_EQ(toWide(run + "\x81@" + run), wideRun + u"\u3000" + wideRun) << "a lead byte before an ASCII byte";
  EXPECT_EQ(toWide(run), wideRun);
}

// iconv refuses a character at a time: a lone surrogate is one '?', a character the code page
// lacks at the very end is one too, and a lead byte that the text ends after becomes '?'.
TEST_F(CodePage932, LoneSurrogatesAndCutCharactersBecomeQuestionMarks) {
  EXPECT_EQ(toAnsi(u"\xD83Dx"), "?x") << "a high surrogate before no low one";
  EXPECT_EQ(toAnsi(u"\xDE00x"), "?x") << "a low surrogate alone";
  EXPECT_EQ(toAnsi(u"\xD83D\xD83D"), "??");
  EXPECT_EQ(toAnsi(u"\xD83D\uE000x"), "?\xF0@x") << "a high surrogate before a unit past the low ones";
  EXPECT_EQ(toAnsi(u"x\u00E9"), "x?");
  EXPECT_EQ(toWide("a\x93"), u"a?");
}

// iconv holds a Hebrew letter back until it sees whether marks follow to join it: the letter
// still comes out at the end of the text and before a byte the code page lacks.
TEST(CodePageSetting, ALetterHeldForItsMarksIsNotLost) {
  if (!posix::setAnsiCodePage(1255)) GTEST_SKIP() << "iconv does not know CP1255 here";
  EXPECT_EQ(toWide("\xE9"), u"\u05D9");
  EXPECT_EQ(toWide("\xE9\xFF\xE9"), u"\u05D9?\u05D9");
  EXPECT_TRUE(posix::setAnsiCodePage(1252));
}

// Asking for a code page iconv lacks closes the converters of the one in use, which stays in use.
TEST(CodePageSetting, ACodePageIconvLacksLeavesTheOneInUseConverting) {
  if (!posix::setAnsiCodePage(1255)) GTEST_SKIP() << "iconv does not know CP1255 here";
  EXPECT_FALSE(posix::setAnsiCodePage(99999));
  EXPECT_EQ(toWide("\xE9"), u"\u05D9");
  EXPECT_EQ(toAnsi(u"\u05D9"), "\xE9");
  EXPECT_TRUE(posix::setAnsiCodePage(1252));
}

TEST(CodePageSetting, AsciiGetsTheBytesOfACodePageThatGivesItOthers) {
  if (!posix::setAnsiCodePage(500)) GTEST_SKIP() << "iconv does not know CP500 here";
  EXPECT_EQ(toAnsi(u"a\u00E9" + std::u16string(40, u'a')), "\x81\x51" + std::string(40, '\x81'));
  EXPECT_EQ(toWide("\x81"), u"a");
  EXPECT_TRUE(posix::setAnsiCodePage(1252));
}

TEST(CodePageSetting, Utf8IsACodePage) {
  ASSERT_TRUE(posix::setAnsiCodePage(65001));
  EXPECT_EQ(toAnsi(u"\u00E9\u65E5"), "\xC3\xA9\xE6\x97\xA5");
  EXPECT_EQ(toWide("\xC3\xA9"), u"\u00E9");
  EXPECT_TRUE(posix::setAnsiCodePage(1252));
}

// Long texts go to iconv a window at a time, as a stream: a surrogate pair or a run of lone high
// surrogates at any place converts as it does in a short text.
TEST(CodePageSetting, LongTextsConvertAsShortOnesDo) {
  ASSERT_TRUE(posix::setAnsiCodePage(65001));
  const auto times = [](std::size_t count, const auto& piece) {
    std::remove_cvref_t<decltype(piece)> text;
    for (std::size_t i = 0; i < count; ++i) text += piece;
    return text;
  };
  for (const std::size_t before :
       {std::size_t{62}, std::size_t{63}, std::size_t{64}, std::size_t{65}, std::size_t{127}, std::size_t{200}}) {
    SCOPED_TRACE(before);
    EXPECT_EQ(toAnsi(times(before, std::u16string(u"\u00E9")) + u"\xD83D\xDE00" + times(10, std::u16string(u"\u00E9"))),
              times(before, std::string("\xC3\xA9")) + "\xF0\x9F\x98\x80" + times(10, std::string("\xC3\xA9")));
    EXPECT_EQ(toAnsi(times(before, std::u16string(u"\xD83D")) + u"\xDE00\u00E9"),
              std::string(before - 1, '?') + "\xF0\x9F\x98\x80\xC3\xA9")
        << "lone high surrogates, the last one completed";
    EXPECT_EQ(toAnsi(times(before, std::u16string(u"\u00E9\xDE00"))), times(before, std::string("\xC3\xA9?")));
  }
  EXPECT_TRUE(posix::setAnsiCodePage(1252));
}

TEST(CodePageSetting, UnknownCodePageIsRefused) {
  EXPECT_FALSE(posix::setAnsiCodePage(4242));
  EXPECT_EQ(toAnsi(u"\u20AC"), "\x80") << "the setting stays 1252";
}

}  // namespace
}  // namespace orv::platform
