/*
 * Runs whole tables of built style records through the export and checks which styles become
 * rules, in what order and with which declarations. Position in a table matters: basedOn counts
 * from 1, so 2 names the second record. A style based on a later record than the first is reduced,
 * which drops the character fields it shares with that parent. Tables with based-on styles
 * therefore open with firstStyle(), which makes no rule itself.
 */
#include "export/export_driver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export_fixture.h"
#include "hostformat/style_record.h"

namespace orvtest {
namespace {

using namespace orv::record;

// Mask bit and value are both needed, because a character style states its italic field only where
// the mask has the bit. That one declaration is enough to give the style a rule, so its selector
// shows whether it was chosen. A test can still change the kind with a later field call.
RecordBuilder italicCharacterStyle(std::u16string_view name) {
  return std::move(RecordBuilder(name, kCharacterStyle).field(kCharAttrMask, charbit::kItalic).field(kItalic, 1));
}

TEST(ExportDriver, ChoosesParagraphAndCharacterStylesWithNamesButOnlyTheFirstNormalIsLeftOut) {
  // All records after the first carry the italic declaration, so a missing selector means the
  // style was not chosen. "[normal]" uses up the single omission, which is why the later
  // "[NORMAL]" stays, and "Normal" without brackets does not count. Kinds 3 and 0 and the empty
  // name drop out.
  const Records records = {
      firstStyle(),  // a character style without attributes: no rule
      italicCharacterStyle(u"[normal]").field(kStyleKind, kParagraphStyle).bytes(),
      italicCharacterStyle(u"Normal").bytes(),
      italicCharacterStyle(u"[NORMAL]").bytes(),
      italicCharacterStyle(u"Other kind").field(kStyleKind, 3).bytes(),
      italicCharacterStyle(u"Kind 0").field(kStyleKind, 0).bytes(),
      italicCharacterStyle(u"").bytes(),
      italicCharacterStyle(u"Emphasis").bytes(),
      italicCharacterStyle(u"Emphasis").field(kStyleKind, kParagraphStyle).bytes(),
  };
  const ExportResult result = exportRecords(records);
  EXPECT_EQ(selectorsOf(result.sheet), (std::vector<std::string>{"Normal", "[NORMAL]", "Emphasis", "Emphasis"}));
}

TEST(ExportDriver, ANameTooShortForTheNormalTestIsExported) {
  // nameLength 8 holds three characters: "[N]" is never compared.
  const ExportResult result = exportRecords({firstStyle(), italicCharacterStyle(u"[N]").bytes()});
  EXPECT_EQ(selectorsOf(result.sheet), (std::vector<std::string>{"[N]"}));
}

// A skipped style keeps its host values: a style based on it compares with those.
TEST(ExportDriver, SkippedStylesAreNotReduced) {
  // "[NORMAL]" and "Other kind" stand at positions 3 and 4 and equal Parent at position 2. Had
  // their italic been cleared for that, the two children would no longer match them and would
  // state font-style: italic.
  const Records records = {
      firstStyle(),
      italicCharacterStyle(u"Parent").bytes(),
      italicCharacterStyle(u"[NORMAL]").field(kBasedOn, 2).bytes(),
      italicCharacterStyle(u"Other kind").field(kStyleKind, 3).field(kBasedOn, 2).bytes(),
      italicCharacterStyle(u"Child of normal").field(kBasedOn, 3).bytes(),
      italicCharacterStyle(u"Child of other").field(kBasedOn, 4).bytes(),
  };
  const ExportResult result = exportRecords(records);
  EXPECT_EQ(selectorsOf(result.sheet), (std::vector<std::string>{"Parent"}))
      << "both children equal their unreduced parents and state nothing";
}

// A paragraph style states its character fields by value; what its reduction cleared for
// equalling the parent's must not come out as a value of its own.
TEST(ExportDriver, AReducedParagraphStyleStatesNoCharacterFieldItSharesWithItsParent) {
  // Both mask bits are set in all these styles, so a missing declaration comes from the reduction
  // or the automatic colour, not from the mask.
  const auto paragraph = [](std::u16string_view name, std::int64_t basedOn, std::int64_t italic,
                            std::int64_t textColor) {
    return RecordBuilder(name, kParagraphStyle)
        .field(kListType, 1)
        .field(kBasedOn, basedOn)
        .field(kItalic, italic)
        .field(kTextColor, textColor)
        .field(kCharAttrMask, charbit::kItalic | charbit::kTextColor)
        .bytes();
  };
  // Black is the value 0, so a colour field cleared to 0 could be mistaken for black. Red sits in
  // the lowest byte: 0x0000FF is written as #FF0000.
  constexpr std::int64_t kAuto = kAutomaticTextColor, kBlack = 0, kRed = 0x0000FF;
  // Counting from 1, "Italic" is position 2 and "Black" position 3. The next four styles are based
  // on one of these two.
  const Records records = {
      firstStyle(),
      paragraph(u"Italic", 0, 1, kAuto),
      paragraph(u"Black", 0, 0, kBlack),
      paragraph(u"Same italic", 2, 1, kAuto),
      paragraph(u"Same upright black", 3, 0, kBlack),
      paragraph(u"Red", 3, 0, kRed),
      paragraph(u"Upright", 2, 0, kAuto),
      paragraph(u"Unreduced", 1, 0, kBlack),
  };
  const ExportResult result = exportRecords(records);
  const auto& rules = result.sheet.rules();
  ASSERT_EQ(rules.size(), 7u);
  // Alignment, margins and indent are not dropped by the reduction: each rule repeats them
  // although the parent has the same values.
  const std::vector<std::string> base = {"text-align: left", "margin: 0pt 0pt 0pt 0pt", "text-indent: 0pt"};
  const auto with = [&](std::vector<std::string> extra) {
    std::vector<std::string> lines = base;
    lines.insert(lines.end(), extra.begin(), extra.end());
    return lines;
  };
  EXPECT_EQ(declarationTexts(result.sheet, rules[0]), with({"font-style: italic"}));
  EXPECT_EQ(declarationTexts(result.sheet, rules[1]), with({"font-style: normal", "color: #000000"}));
  EXPECT_EQ(declarationTexts(result.sheet, rules[2]), base)
      << "no black for a shared automatic colour, no repeated italic";
  EXPECT_EQ(declarationTexts(result.sheet, rules[3]), base) << "no repeated upright style, no repeated black";
  EXPECT_EQ(declarationTexts(result.sheet, rules[4]), with({"color: #FF0000"}));
  // "Upright" differs from its italic parent, so it has to say normal; the automatic colour they
  // share adds nothing.
  EXPECT_EQ(declarationTexts(result.sheet, rules[5]), with({"font-style: normal"}));
  // basedOn 1 names the first style, which is never reduced against.
  EXPECT_EQ(declarationTexts(result.sheet, rules[6]), with({"font-style: normal", "color: #000000"}))
      << "a style that is not reduced states every field";
}

TEST(ExportDriver, TheHostsRecordsAreNeverWritten) {
  const Records records = {firstStyle(), italicCharacterStyle(u"Parent").bytes(),
                           italicCharacterStyle(u"Child").field(kBasedOn, 2).field(kLineSpacing, 100).bytes()};
  // The table is built here and not by exportRecords, so that its bytes can still be read after
  // the export. Child shares its italic with Parent, which gives the reduction something to clear.
  const StyleTable host(records);
  // This has to be a copy: a reference would change along with the table and the comparison could
  // not fail.
  const std::vector<std::uint8_t> before = host.bytes();
  orv::exporter::ExportSheet sheet;
  StringDestination destination;
  orv::exporter::TextBuffer buffer(destination);
  orv::exporter::exportStyles(host.views(), 96, sheet, buffer);
  EXPECT_EQ(host.bytes(), before);
}

// A style that is chosen but has an empty mask gets no declaration, so no braces or selector may
// be left in the text.
TEST(ExportDriver, AStyleTableWithoutExportableStylesWritesNothing) {
  EXPECT_EQ(exportRecords({}).text, "");
  EXPECT_EQ(exportRecords({firstStyle(), RecordBuilder(u"Plain", kCharacterStyle).bytes()}).text, "");
}

}  // namespace
}  // namespace orvtest
