/*
 * Checks the conversion of UTF-8 to UTF-16, where ill-formed input becomes U+FFFD, and what
 * utf8ToWide returns for unusual arguments. The table of sequences goes through a helper that
 * first asks for the length and then converts into a buffer of exactly that size. The calling
 * conventions are tested on the function directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/platform.h"

namespace orv::platform {
namespace {

std::u16string fromUtf8(const std::string& text) {
  const int bytes = static_cast<int>(text.size());
  // With no output and a size of 0 the call returns the units needed; the converting call must
  // return the same number.
  const int needed = utf8ToWide(text.data(), bytes, nullptr, 0);
  std::u16string wide(static_cast<std::size_t>(needed), u'\0');
  EXPECT_EQ(utf8ToWide(text.data(), bytes, wide.data(), needed), needed) << text;
  return wide;
}

// Lengths count UTF-16 units: the four bytes of U+1F600 become two units, a surrogate pair, while
// the three of U+20AC become one.
TEST(Utf8ToWide, WellFormedAndIllFormedSequences) {
  const struct {
    const char* name;
    std::string bytes;
    std::u16string units;
  } rows[] = {
      {"ASCII", "a{b}", u"a{b}"},
      {"two, three and four bytes", "\xC3\xA9\xC3\x9F\xE2\x82\xAC\xF0\x9F\x98\x80", u"\u00E9\u00DF\u20AC\U0001F600"},
      {"the edges of each length", "\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF",
       u"\u0080\u07FF\u0800\uFFFF\U00010000\U0010FFFF"},
      {"a continuation byte alone",
       "a\x80"
       "b",
       u"a\uFFFDb"},
      {"a byte that begins nothing", "\xC0\xC1\xF5\xFF", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"a lead byte before ASCII", "\xE9t\xE9", u"\uFFFDt\uFFFD"},
      {"a sequence cut short keeps what follows", "\xE2\x82x\xF0\x9F\x98y", u"\uFFFDx\uFFFDy"},
      {"a lead byte before another lead", "\xE2\xC3\xA9", u"\uFFFD\u00E9"},
      // An out-of-range second byte goes with its lead; the bytes after it stand alone.
      {"overlong", "\xE0\x80\x80", u"\uFFFD\uFFFD"},
      {"overlong of four", "\xF0\x8F\xBF\xBF", u"\uFFFD\uFFFD\uFFFD"},
      {"surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD"},
      {"cut short by the end", "a\xF0\x9F\x98", u"a\uFFFD"},
      {"lead at the end", "a\xE2", u"a\uFFFD"},
  };
  for (const auto& row : rows) EXPECT_EQ(fromUtf8(row.bytes), row.units) << row.name;
}

TEST(Utf8ToWide, CallingConventions) {
  char16_t units[8] = {};
  // Four bytes of text and the zero make five bytes in, but four units out, as the two bytes of
  // U+00E9 become one unit.
  EXPECT_EQ(utf8ToWide("ab\xC3\xA9", -1, units, 8), 4) << "-1 takes the terminating zero too";
  EXPECT_EQ(std::u16string(units, 4), std::u16string(u"ab\u00E9\0", 4));
  EXPECT_EQ(utf8ToWide("abc", 3, units, 2), 0) << "an output that does not fit";
  EXPECT_EQ(utf8ToWide("abc", 0, units, 8), 0);
  EXPECT_EQ(utf8ToWide(nullptr, 3, units, 8), 0);
  EXPECT_EQ(utf8ToWide("abc", 3, nullptr, 8), 0);
}

}  // namespace
}  // namespace orv::platform
