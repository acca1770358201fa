/*
 * Checks how the fields of a binary style record become CSS declarations, for paragraph styles and
 * for character styles. A test sets fields on a RecordBuilder, turns it into bytes, runs
 * addStyleRule on a view of them and compares the resulting "name: value" lines with the expected
 * ones. Whole lists are compared in most tests, so a missing, extra or reordered declaration fails
 * as well as a wrong value. Lengths in the records are twentieths of a point, which is where the
 * odd-looking numbers come from.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "export/style_rule.h"
#include "export_fixture.h"
#include "hostformat/style_record.h"

namespace orvtest {
namespace {

using namespace orv::record;
using Lines = std::vector<std::string>;

// The declarations addStyleRule makes of one record; empty when it makes no rule.
Lines declarationsOf(const RecordBuilder& style, int pixelsPerInch = 96) {
  // ByteView is made from a pointer and a length, so the bytes need a named local that lives until
  // the sheet has been read.
  const std::vector<std::uint8_t> bytes = style.bytes();
  orv::exporter::ExportSheet sheet;
  const orv::ByteView record(bytes.data(), bytes.size());
  orv::exporter::addStyleRule(record, orv::exporter::StyleName(record), 0, pixelsPerInch, sheet);
  // The sheet takes back a rule that got no declaration, so a style that states nothing leaves no
  // rule to index. The early return keeps rules()[0] below within range.
  if (sheet.rules().empty()) return {};
  EXPECT_EQ(sheet.rules().size(), 1u);
  return declarationTexts(sheet, sheet.rules()[0]);
}

// A paragraph style without a list, every other field 0.
RecordBuilder paragraphStyle(std::u16string_view name = u"P") {
  // The list type has to be set to 1 explicitly: a type of 0 is treated as a bullet list and would
  // replace the text indent with list declarations. The std::move lets the chained builder be
  // moved out of the temporary instead of copied.
  return std::move(RecordBuilder(name, kParagraphStyle).field(kListType, 1));
}

// The first list is taken by value, so the shared constants below can be passed in without being
// changed. Order matters, because the result is compared element by element.
Lines concat(Lines a, const Lines& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Both are stated even when all their fields are 0. A list style has the margin but no indent, and
// a body style has neither.
const Lines kMarginsAndIndent = {"margin: 0pt 0pt 0pt 0pt", "text-indent: 0pt"};
// A paragraph style states its font style always.
const Lines kUpright = {"font-style: normal"};

// set changes a freshly built style, so a row names just the fields it cares about, and expected
// is the complete output and not only the lines those fields add.
struct Row {
  const char* what;
  std::function<void(RecordBuilder&)> set;
  Lines expected;
};

TEST(ParagraphDeclarations, EachFieldHasItsDeclarationsInOrder) {
  const Lines left = {"text-align: left"};
  // The top two bits of the paragraph flags choose the alignment, with neither set meaning left.
  // The widow bits aren't exclusive: 0x20 and 0x80 together give a pair for 2 and a pair for 4.
  // Bit 0x8000 of the line spacing marks an exact height, so 0x8000 + 240 is 240 / 20 = 12pt,
  // while a plain 150 is a percentage. Frame widths are rounded to pixels: at 96 per inch, 15
  // gives 15 * 96 / 1440 = 1px and 7 gives 0px. Without side bits, a frame style states nothing.
  const Row rows[] = {
      {"nothing set", [](RecordBuilder&) {}, concat(concat(left, kMarginsAndIndent), kUpright)},
      {"right", [](RecordBuilder& r) { r.field(kParaFlags, 0x4000); },
       concat(concat({"text-align: right"}, kMarginsAndIndent), kUpright)},
      {"centre", [](RecordBuilder& r) { r.field(kParaFlags, 0x8000); },
       concat(concat({"text-align: center"}, kMarginsAndIndent), kUpright)},
      {"justified", [](RecordBuilder& r) { r.field(kParaFlags, 0xC000); },
       concat(concat({"text-align: justify"}, kMarginsAndIndent), kUpright)},
      {"breaks", [](RecordBuilder& r) { r.field(kParaFlags, 0x1 | 0x8 | 0x10); },
       concat(concat(concat(left, {"page-break-inside: avoid", "page-break-after: avoid", "page-break-before: always"}),
                     kMarginsAndIndent),
              kUpright)},
      {"widows 2 and 4", [](RecordBuilder& r) { r.field(kParaFlags, 0x20 | 0x80); },
       concat(concat(concat(left, {"widows: 2", "orphans: 2", "widows: 4", "orphans: 4"}), kMarginsAndIndent),
              kUpright)},
      {"widows 3", [](RecordBuilder& r) { r.field(kParaFlags, 0x40); },
       concat(concat(concat(left, {"widows: 3", "orphans: 3"}), kMarginsAndIndent), kUpright)},
      {"margins and indent",
       [](RecordBuilder& r) {
         // Set in the order of the CSS margin: top, right, bottom, left. Divided by 20, 283 gives
         // 14.15pt, 1 gives 0.05pt, -170 gives -8.5pt and 32767 gives 1638.35pt, so fractions,
         // negative values and the largest 16-bit signed value survive.
         r.field(kSpaceBefore, 283).field(kRightIndent, 1).field(kSpaceAfter, -170).field(kLeftIndent, 32767);
         r.field(kFirstIndent, -360);
       },
       concat(concat(left, {"margin: 14.15pt 0.05pt -8.5pt 1638.35pt", "text-indent: -18pt"}), kUpright)},
      {"exact line height", [](RecordBuilder& r) { r.field(kLineSpacing, 0x8000 + 240); },
       concat(concat(concat(left, kMarginsAndIndent), {"line-height: 12pt"}), kUpright)},
      {"exact line height 0", [](RecordBuilder& r) { r.field(kLineSpacing, 0x8000); },
       concat(concat(concat(left, kMarginsAndIndent), {"line-height: 0pt"}), kUpright)},
      {"line spacing percentage", [](RecordBuilder& r) { r.field(kLineSpacing, 150); },
       concat(concat(concat(left, kMarginsAndIndent), {"line-height: 150%"}), kUpright)},
      {"double frame",
       [](RecordBuilder& r) { r.field(kFrameFlags, 0x4F).field(kFrameLineWidth, 15).field(kFrameDistance, 30); },
       concat(concat(concat(left, kMarginsAndIndent),
                     {"border-color: black", "border-style: double", "border-width: 1px", "padding: 1.5pt"}),
              kUpright)},
      {"single frame, top and bottom",
       [](RecordBuilder& r) { r.field(kFrameFlags, 0x2C).field(kFrameLineWidth, 7).field(kFrameDistance, 283); },
       concat(concat(concat(left, kMarginsAndIndent),
                     {"border-color: black", "border-style: solid", "border-width: 0px 0px", "padding: 14.15pt 0pt"}),
              kUpright)},
      {"frame style without sides", [](RecordBuilder& r) { r.field(kFrameFlags, 0x40).field(kFrameLineWidth, 15); },
       concat(concat(left, kMarginsAndIndent), kUpright)},
      {"numbered list, hanging", [](RecordBuilder& r) { r.field(kListType, 3).field(kFirstIndent, -360); },
       concat(concat(left, {"margin: 0pt 0pt 0pt 0pt", "list-style-type: decimal", "list-style-position: outside"}),
              kUpright)},
      {"bullet list", [](RecordBuilder& r) { r.field(kListType, 2).field(kBulletChar, 183); },
       concat(concat(left, {"margin: 0pt 0pt 0pt 0pt", "list-style-type: disc", "list-style-position: inside"}),
              kUpright)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // A new style per row, so that a field set by one row can't leak into the next.
    RecordBuilder style = paragraphStyle();
    row.set(style);
    EXPECT_EQ(declarationsOf(style), row.expected);
  }
}

TEST(ParagraphDeclarations, ListTypesAndBulletCharacters) {
  struct ListRow {
    std::int64_t listType, bulletChar;
    const char* type;
  };
  // Types 3 to 7 fix the marker by themselves, which is why type 7 stays "lower-roman" with bullet
  // 0x6F. Types 0, 2 and 8 take it from the bullet character: 0x6F is a circle, 0x7F a square and
  // 183 a disc.
  for (const ListRow row : {ListRow{3, 0, "decimal"}, ListRow{4, 0, "lower-alpha"}, ListRow{5, 0, "upper-alpha"},
                            ListRow{6, 0, "upper-roman"}, ListRow{7, 0, "lower-roman"}, ListRow{2, 0x6F, "circle"},
                            ListRow{2, 0x7F, "square"}, ListRow{2, 183, "disc"}, ListRow{0, 0x6F, "circle"},
                            ListRow{8, 0x7F, "square"}, ListRow{7, 0x6F, "lower-roman"}}) {
    SCOPED_TRACE(testing::Message() << "listType " << row.listType << ", bullet " << row.bulletChar);
    RecordBuilder style = paragraphStyle();
    // This replaces the list type 1 that paragraphStyle has set.
    style.field(kListType, row.listType).field(kBulletChar, row.bulletChar);
    const Lines lines = declarationsOf(style);
    // The position is "inside" because the first-line indent is 0; a negative one, as in the
    // hanging list above, makes it "outside".
    const Lines expected = {"text-align: left", "margin: 0pt 0pt 0pt 0pt", std::string("list-style-type: ") + row.type,
                            "list-style-position: inside", "font-style: normal"};
    EXPECT_EQ(lines, expected);
  }
}

// The name is matched in any case but as a whole, so "body text" is an ordinary style. Space
// before and first indent are given values other than 0 to show that they are dropped, while the
// line height is kept.
TEST(ParagraphDeclarations, TheBodyStyleHasNeitherMarginsNorIndent) {
  for (const char16_t* name : {u"body", u"Body", u"BODY"}) {
    RecordBuilder style = paragraphStyle(name);
    style.field(kSpaceBefore, 240).field(kFirstIndent, 120).field(kLineSpacing, 150);
    EXPECT_EQ(declarationsOf(style), (Lines{"text-align: left", "line-height: 150%", "font-style: normal"}));
  }
  RecordBuilder bodyText = paragraphStyle(u"body text");
  EXPECT_EQ(declarationsOf(bodyText), concat(concat({"text-align: left"}, kMarginsAndIndent), kUpright));
}

TEST(ParagraphDeclarations, FrameWidthsAreScreenPixels) {
  RecordBuilder style = paragraphStyle();
  // At 144 pixels per inch the width is 30 * 144 / 1440 = 3px, where 96 would give 2px. The
  // distance stays in points, 20 / 20 = 1pt, whatever the resolution.
  style.field(kFrameFlags, 0x0F).field(kFrameLineWidth, 30).field(kFrameDistance, 20);
  const Lines lines = declarationsOf(style, 144);
  // Five lines come first: text-align, margin, text-indent, border-color and border-style. at()
  // throws if the list is shorter, so a missing frame fails the test instead of reading past the
  // end.
  EXPECT_EQ(lines.at(5), "border-width: 3px");
  EXPECT_EQ(lines.at(6), "padding: 1pt");
}

TEST(CharacterDeclarations, EachFieldCountsWhereTheMaskSaysSo) {
  // A mask bit is needed but not always enough: an empty face name, size 0, weight 0 and unset
  // colours state nothing even when masked in. Only weight 700 is bold; 900 is "normal". The size
  // has its sign turned, so -240 is 12pt and 283 is -14.15pt. Colours hold red in the lowest byte,
  // so 0x00FF8000 becomes #0080FF. An underline outside the mask counts as off, which leaves
  // "none", and "underline " keeps its trailing blank with or without a "line-through" after it.
  const Row rows[] = {
      {"empty mask", [](RecordBuilder& r) { r.field(kItalic, 1).field(kFontHeight, -240).field(kUnderline, 1); }, {}},
      {"face name",
       [](RecordBuilder& r) { r.field(kCharAttrMask, 0x1).faceName("Times New Roman"); },
       {"font-family: Times New Roman"}},
      {"quoted face name",
       [](RecordBuilder& r) { r.field(kCharAttrMask, 0x1).faceName("'Arial\""); },
       {"font-family: Arial"}},
      {"face name of 32 bytes",
       [](RecordBuilder& r) { r.field(kCharAttrMask, 0x1).faceName("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345"); },
       {"font-family: ABCDEFGHIJKLMNOPQRSTUVWXYZ012345"}},
      {"empty face name", [](RecordBuilder& r) { r.field(kCharAttrMask, 0x1); }, {}},
      {"size", [](RecordBuilder& r) { r.field(kCharAttrMask, 0x2).field(kFontHeight, -240); }, {"font-size: 12pt"}},
      {"positive size",
       [](RecordBuilder& r) { r.field(kCharAttrMask, 0x2).field(kFontHeight, 283); },
       {"font-size: -14.15pt"}},
      {"size 0", [](RecordBuilder& r) { r.field(kCharAttrMask, 0x2); }, {}},
      {"bold", [](RecordBuilder& r) { r.field(kCharAttrMask, 0x4).field(kFontWeight, 700); }, {"font-weight: bold"}},
      {"weight 400",
       [](RecordBuilder& r) { r.field(kCharAttrMask, 0x4).field(kFontWeight, 400); },
       {"font-weight: normal"}},
      {"weight 900",
       [](RecordBuilder& r) { r.field(kCharAttrMask, 0x4).field(kFontWeight, 900); },
       {"font-weight: normal"}},
      {"weight 0", [](RecordBuilder& r) { r.field(kCharAttrMask, 0x4); }, {}},
      {"italic", [](RecordBuilder& r) { r.field(kCharAttrMask, 0x8).field(kItalic, 1); }, {"font-style: italic"}},
      {"upright", [](RecordBuilder& r) { r.field(kCharAttrMask, 0x8); }, {"font-style: normal"}},
      {"underline",
       [](RecordBuilder& r) { r.field(kCharAttrMask, 0x10).field(kUnderline, 1); },
       {"text-decoration: underline "}},
      {"both lines",
       [](RecordBuilder& r) { r.field(kCharAttrMask, 0x30).field(kUnderline, 1).field(kStrikeOut, 1); },
       {"text-decoration: underline line-through"}},
      {"strike-out",
       [](RecordBuilder& r) { r.field(kCharAttrMask, 0x20).field(kStrikeOut, 1); },
       {"text-decoration: line-through"}},
      {"underline unmasked",
       [](RecordBuilder& r) { r.field(kCharAttrMask, 0x20).field(kUnderline, 1); },
       {"text-decoration: none"}},
      {"no lines", [](RecordBuilder& r) { r.field(kCharAttrMask, 0x10); }, {"text-decoration: none"}},
      {"text colour",
       [](RecordBuilder& r) { r.field(kCharAttrMask, 0x80).field(kTextColor, 0x00FF8000); },
       {"color: #0080FF"}},
      {"black text", [](RecordBuilder& r) { r.field(kCharAttrMask, 0x80).field(kTextColor, 0); }, {"color: #000000"}},
      {"automatic text colour", [](RecordBuilder& r) { r.field(kCharAttrMask, 0x80); }, {}},
      {"background",
       [](RecordBuilder& r) { r.field(kCharAttrMask, 0x100).field(kBackColor, 0x0000FF); },
       {"background-color: #FF0000"}},
      {"no background", [](RecordBuilder& r) { r.field(kCharAttrMask, 0x100).field(kBackColor, 0x80000000); }, {}},
      {"no background either", [](RecordBuilder& r) { r.field(kCharAttrMask, 0x100); }, {}},
      {"everything",
       [](RecordBuilder& r) {
         // Mask 0x1FF turns on every attribute the other rows use. Strike-out is masked in but not
         // set, so only the underline appears, and the colours come out byte-reversed: 0x123456 as
         // #563412.
         r.field(kCharAttrMask, 0x1FF).faceName("Arial").field(kFontHeight, -200).field(kFontWeight, 700);
         r.field(kItalic, 1).field(kUnderline, 1).field(kTextColor, 0x123456).field(kBackColor, 0xABCDEF);
       },
       {"font-family: Arial", "font-size: 10pt", "font-weight: bold", "font-style: italic",
        "text-decoration: underline ", "color: #563412", "background-color: #EFCDAB"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // A character style starts with no declarations of its own, so an empty result is possible
    // here, unlike for a paragraph style.
    RecordBuilder style(u"C", kCharacterStyle);
    row.set(style);
    EXPECT_EQ(declarationsOf(style), row.expected);
  }
}

TEST(CharacterDeclarations, AParagraphStyleStatesItsCharacterFieldsWhateverItsMask) {
  RecordBuilder style = paragraphStyle();
  // Text colour 0 is set explicitly because it means black; a style that leaves the field alone
  // states no colour.
  style.faceName("Arial").field(kFontHeight, -240).field(kTextColor, 0).field(kUnderline, 0);
  // The mask holds only the underline bit, so face, size, italic and colour would all be left out
  // if it were obeyed.
  style.field(kCharAttrMask, 0x10);
  EXPECT_EQ(declarationsOf(style),
            concat(concat({"text-align: left"}, kMarginsAndIndent),
                   {"font-family: Arial", "font-size: 12pt", "font-style: normal", "color: #000000"}))
      << "and no text-decoration \"none\", which only a character style states";
}

TEST(ConvertStyle, TheSelectorIsTheStylesNameAndTheRuleIsAppended) {
  // One sheet for both passes, since the second rule has to meet the first one to show that equal
  // selectors stay separate.
  orv::exporter::ExportSheet sheet;
  for (const char16_t* name : {u"Heading 1", u"Heading 1"}) {
    const std::vector<std::uint8_t> bytes = paragraphStyle(name).bytes();
    const orv::ByteView record(bytes.data(), bytes.size());
    orv::exporter::addStyleRule(record, orv::exporter::StyleName(record), 0, 96, sheet);
  }
  EXPECT_EQ(selectorsOf(sheet), (std::vector<std::string>{"Heading_1", "Heading_1"}))
      << "rules of the same selector are never merged";
}

}  // namespace
}  // namespace orvtest
