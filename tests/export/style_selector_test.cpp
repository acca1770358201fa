/*
 * Checks how a style's name becomes the selector text of its CSS rule, and which names are
 * refused. Each test puts a name into a record and reads it back through StyleName and
 * appendStyleSelector. A refusal arrives as a thrown RaisedCode, which refusal() turns into a
 * number that can be compared.
 */
#include "export/style_selector.h"

#include <gtest/gtest.h>

#include <string>

#include "hostformat/filter_error.h"
#include "hostformat/style_record.h"
#include "support/record_builder.h"

namespace orvtest {
namespace {

// The text starts out non-empty to prove that the selector is appended; the 5 skipped characters
// are "kept ".
std::string selectorOf(const RecordBuilder& style) {
  const std::vector<std::uint8_t> bytes = style.bytes();
  std::string text = "kept ";
  orv::exporter::appendStyleSelector(orv::exporter::StyleName(orv::ByteView(bytes.data(), bytes.size())), text);
  EXPECT_EQ(text.substr(0, 5), "kept ") << "the text before the selector is left as it was";
  return text.substr(5);
}

// 0 stands for a name that was accepted. An exception of another type isn't caught and fails the
// test.
int refusal(const RecordBuilder& style) {
  try {
    selectorOf(style);
  } catch (const orv::RaisedCode& raised) {
    return raised.code;
  }
  return 0;
}

// The ANSI code page is 1252 here, the POSIX host layer's default.
TEST(StyleSelector, TheNameInTheAnsiCodePageWithBlanksAsUnderscores) {
  struct Row {
    const char16_t* name;
    const char* selector;
  };
  for (const Row row :
       {Row{u"Heading 1", "Heading_1"}, Row{u"a  b", "a__b"}, Row{u" Lead", "_Lead"}, Row{u"body text", "body_text"},
        Row{u"Caf\u00e9", "Caf\xe9"}, Row{u"\u20ac", "\x80"}, Row{u"CJK \u4e00", "CJK_?"},
        Row{u"Tab\there", "Tab\there"}, Row{u"MiXeD.case", "MiXeD.case"}}) {
    EXPECT_EQ(selectorOf(RecordBuilder(row.name)), row.selector);
  }
}

TEST(StyleSelector, TheNameEndsAtItsFirstZeroUnit) {
  // The length is passed because a string built from the pointer alone would end at the zero unit
  // and the hidden part would never reach the record.
  RecordBuilder style(std::u16string(u"Short\0Hidden", 12));
  EXPECT_EQ(selectorOf(style), "Short");
  EXPECT_EQ(selectorOf(RecordBuilder(std::u16string(u"\0x", 2))), "");
}

TEST(StyleSelector, EachCharacterThatCssReadsAsSyntaxRefusesTheName) {
  for (const char16_t* name : {u"#id", u"a{", u"b}", u"Text/Body", u"@media", u"back\\slash"}) {
    EXPECT_EQ(refusal(RecordBuilder(name)), 11) << std::string(name, name + std::char_traits<char16_t>::length(name));
  }
  // After the name's zero unit nothing counts.
  EXPECT_EQ(refusal(RecordBuilder(std::u16string(u"Fine\0#", 6))), 0);
  // Of the ASCII characters those and no others, the list the tool's --skip-refused reads too.
  for (char16_t unit = 1; unit < 0x80; ++unit) {
    // The loop starts at 1, since a zero unit would end the name. The leading "a" makes the tested
    // character a later one.
    const bool listed = orv::record::kRefusedNameBytes.find(static_cast<char>(unit)) != std::string_view::npos;
    EXPECT_EQ(refusal(RecordBuilder(std::u16string(u"a") + unit)), listed ? 11 : 0) << static_cast<int>(unit);
  }
  EXPECT_EQ(orv::record::kRefusedNameBytes.size(), 6u);
}

}  // namespace
}  // namespace orvtest
