// The library's code-page conversions, which a host uses to read and write 8-bit text as
// the filter does, follow the code page the host sets.
#include <gtest/gtest.h>

#include <string>

#include "orvcss/host_posix.h"

namespace {

// Converts in two calls: the first has no target and size 0 and returns the number of units
// needed, the second must fill exactly that many. The text holds no terminator, because the byte
// count is passed explicitly.
std::u16string wideOf(const std::string& bytes) {
  const int units = OrvHost_AnsiToWide(bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  std::u16string text(static_cast<std::size_t>(units), u'\0');
  const int written =
      OrvHost_AnsiToWide(bytes.data(), static_cast<int>(bytes.size()), reinterpret_cast<uint16_t*>(text.data()), units);
  EXPECT_EQ(written, units);
  return text;
}

std::string ansiOf(const std::u16string& text) {
  const auto* units = reinterpret_cast<const uint16_t*>(text.data());
  const int bytes = OrvHost_WideToAnsi(units, static_cast<int>(text.size()), nullptr, 0);
  std::string out(static_cast<std::size_t>(bytes), '\0');
  EXPECT_EQ(OrvHost_WideToAnsi(units, static_cast<int>(text.size()), out.data(), bytes), bytes);
  return out;
}

class AnsiConversion : public ::testing::Test {
 protected:
  // The code page is library-wide state, as the conversion calls take no code page of their own. A
  // test that switches to 932 must not leave it set for the next one; this also runs after a skip.
  void TearDown() override { OrvHost_SetAnsiCodePage(1252); }
};

TEST_F(AnsiConversion, FollowsTheCodePageTheHostSets) {
  EXPECT_EQ(wideOf("caf\xE9 \x80"), u"café €");
  EXPECT_EQ(ansiOf(u"café €"), "caf\xE9 \x80");
  EXPECT_EQ(ansiOf(u"\u0100"), "?");  // no best-fit look-alike
  // Setting a code page returns 0 when it cannot be used. The 1252 checks above have run by then,
  // so only the Japanese pair is skipped.
  if (OrvHost_SetAnsiCodePage(932) == 0) GTEST_SKIP() << "iconv has no code page 932";
  EXPECT_EQ(wideOf("\x82\xA0"), u"\u3042");
  EXPECT_EQ(ansiOf(u"\u3042"), "\x82\xA0");
}

TEST_F(AnsiConversion, ATargetTooSmallFails) {
  char byte = 0;
  const uint16_t units[] = {u'a', u'b'};
  // Two units need two bytes here and the target has one: the result is 0, not a count of what
  // would have fitted.
  EXPECT_EQ(OrvHost_WideToAnsi(units, 2, &byte, 1), 0);
  uint16_t unit = 0;
  EXPECT_EQ(OrvHost_AnsiToWide("ab", 2, &unit, 1), 0);
}

}  // namespace
