// UTF-8 and UTF-16 each way, as the lowering's text passes between the host's wide text and
// the stage: every code point kept, every broken sequence one U+FFFD per byte it spoils.
#include "filter/unicode_forms.h"

#include <gtest/gtest.h>

#include <string>

namespace orv {
namespace {

TEST(UnicodeForms, Utf8ToUtf16) {
  const struct {
    std::string utf8;
    std::u16string utf16;
  } cases[] = {
      {"a\x7F", u"a\x7F"},
      {"\xC3\xA9\xDF\xBF", u"\u00E9\u07FF"},
      {"\xE2\x82\xAC\xEF\xBF\xBF", u"\u20AC\uFFFF"},
      {"\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF", u"\U0001F600\U0010FFFF"},
      // Broken: a stray continuation, a lead of no length, a sequence cut by the end or by a
      // byte that is no continuation; each gives U+FFFD and the bytes after it read afresh.
      {"\x80x", u"\uFFFDx"},
      {"\xF8\xFF", u"\uFFFD\uFFFD"},
      {"x\xE2\x82", u"x\uFFFD\uFFFD"},
      {"\xE2(\xA1", u"\uFFFD(\uFFFD"},
      {"\xF0\x9F\x98y", u"\uFFFD\uFFFD\uFFFDy"},
      // Overlong forms, surrogates and code points past U+10FFFF are no characters.
      {"\xC0\xAF", u"\uFFFD\uFFFD"},
      {"\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
      {"\xF0\x80\x80\xAF", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
      {"\xED\xBF\xBF", u"\uFFFD\uFFFD\uFFFD"},
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"", u""},
  };
  for (const auto& c : cases) EXPECT_EQ(utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
}

TEST(UnicodeForms, Utf16ToUtf8) {
  const struct {
    std::u16string utf16;
    std::string utf8;
  } cases[] = {
      {u"a\x7F\u0080\u07FF\u0800\uFFFF", "a\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF"},
      {u"\U0001F600\U0010FFFF", "\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF"},
      // A lone surrogate, high or low, at the end or before anything but its partner.
      {std::u16string(1, u'\xD83D'), "\xEF\xBF\xBD"},
      {std::u16string{u'\xD83D', u'x'}, "\xEF\xBF\xBDx"},
      {std::u16string{u'\xD83D', u'\xD83D', u'\xDE00'}, "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
      {std::u16string{u'\xDE00', u'\xD83D'}, "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {std::u16string{u'\xD83D', u'\xE000'}, "\xEF\xBF\xBD\xEE\x80\x80"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(utf16ToUtf8(c.utf16), c.utf8) << c.utf8;
    // What comes out is well formed: it converts back and forth unchanged.
    EXPECT_EQ(utf16ToUtf8(utf8ToUtf16(c.utf8)), c.utf8) << c.utf8;
  }
}

}  // namespace
}  // namespace orv
