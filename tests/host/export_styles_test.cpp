// What the exported rules say, through Orv_Export: the reduction against the parent style
// field by field, the frame's side forms, pixels at the screen's resolution, the selector in
// the ANSI code page.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "export_host.h"
#include "import_host.h"

namespace orvtest {
namespace {

using namespace orv::record;
using Setter = std::function<void(RecordBuilder&)>;

// The declaration line of a property in a rule, without its tab; empty when there is none.
std::string lineOf(const std::vector<std::string>& rule, const std::string& property) {
  for (const std::string& line : rule) {
    // rfind with position 0 tests the start of the line alone. The leading tab keeps "color" from
    // matching inside "background-color", and the colon keeps a property from matching a longer
    // name that begins with it.
    if (line.rfind("\t" + property + ": ", 0) == 0) return line.substr(1);
  }
  // An empty result stands for an absent declaration, which is how the "" entries in the table
  // below are compared.
  return "";
}

// Each compared field that a declaration shows: a parent, a child equal to it in that field
// and a child that differs, with the declaration each child gets ("" for none).
TEST(ExportStyles, AChildLosesExactlyTheValuesItSharesWithItsParent) {
  // Parent, equal child and differing child share one document, so a row shows side by side that a
  // shared value is dropped and a changed one is kept.
  struct Row {
    const char* property;
    Setter parent, equal, differ;
    const char* equalLine;
    const char* differLine;
  };
  // The returned setter outlives this call, so it captures offset and value by copy.
  const auto set = [](Offset offset, std::int64_t value) {
    return Setter([=](RecordBuilder& r) { r.field(offset, value); });
  };
  // Only the pointer is copied, which suffices because the names passed in are string literals.
  const auto face = [](const char* name) { return Setter([=](RecordBuilder& r) { r.faceName(name); }); };
  // Combines two fields where one shows its effect only together with the other, such as a line
  // width that needs frame sides.
  const auto both = [](Setter a, Setter b) {
    return Setter([=](RecordBuilder& r) {
      a(r);
      b(r);
    });
  };
  // Where the equal child expects "", the declaration disappears. Alignment, margin and text
  // indent stay in a paragraph rule and fall back to left or zero. In the border-width and padding
  // rows the sides change from 0x0C to 0x0F, so the frame remains and a shared width shows as 0px,
  // while 45 twips give 3px. In the last row the list type changes, so the declaration stays and
  // the bullet character picks its value. Lengths are twips: a font height of -200 is 10pt.
  const Row rows[] = {
      {"font-size", set(kFontHeight, -240), set(kFontHeight, -240), set(kFontHeight, -200), "", "font-size: 10pt;"},
      {"font-family", face("Arial"), face("Arial"), face("Arial Black"), "", "font-family: 'Arial Black';"},
      {"font-weight", set(kFontWeight, 700), set(kFontWeight, 700), set(kFontWeight, 400), "", "font-weight: normal;"},
      {"font-style", set(kItalic, 1), set(kItalic, 1), set(kItalic, 0), "", "font-style: normal;"},
      {"text-decoration", set(kUnderline, 1), set(kUnderline, 1), set(kUnderline, 2), "",
       "text-decoration: underline ;"},
      {"text-decoration", set(kStrikeOut, 1), set(kStrikeOut, 1), set(kStrikeOut, 2), "",
       "text-decoration: line-through;"},
      {"color", set(kTextColor, 0x0000FF), set(kTextColor, 0x0000FF), set(kTextColor, 0x00FF00), "", "color: #00FF00;"},
      {"background-color", set(kBackColor, 0x00FF00), set(kBackColor, 0x00FF00), set(kBackColor, 0xFF0000), "",
       "background-color: #0000FF;"},
      {"text-align", set(kParaFlags, 0x8010), set(kParaFlags, 0x8010), set(kParaFlags, 0x8000), "text-align: left;",
       "text-align: center;"},
      {"margin", set(kSpaceBefore, 20), set(kSpaceBefore, 20), set(kSpaceBefore, 40), "margin: 0pt 0pt 0pt 0pt;",
       "margin: 2pt 0pt 0pt 0pt;"},
      {"margin", set(kRightIndent, 20), set(kRightIndent, 20), set(kRightIndent, 40), "margin: 0pt 0pt 0pt 0pt;",
       "margin: 0pt 2pt 0pt 0pt;"},
      {"margin", set(kSpaceAfter, 20), set(kSpaceAfter, 20), set(kSpaceAfter, 40), "margin: 0pt 0pt 0pt 0pt;",
       "margin: 0pt 0pt 2pt 0pt;"},
      {"margin", set(kLeftIndent, 20), set(kLeftIndent, 20), set(kLeftIndent, 40), "margin: 0pt 0pt 0pt 0pt;",
       "margin: 0pt 0pt 0pt 2pt;"},
      {"text-indent", set(kFirstIndent, 283), set(kFirstIndent, 283), set(kFirstIndent, -283), "text-indent: 0pt;",
       "text-indent: -14.15pt;"},
      {"line-height", set(kLineSpacing, 150), set(kLineSpacing, 150), set(kLineSpacing, 0x8000 + 240), "",
       "line-height: 12pt;"},
      {"border-style", set(kFrameFlags, 0x4F), set(kFrameFlags, 0x4F), set(kFrameFlags, 0x0F), "",
       "border-style: solid;"},
      {"border-width", both(set(kFrameFlags, 0x0C), set(kFrameLineWidth, 30)),
       both(set(kFrameFlags, 0x0F), set(kFrameLineWidth, 30)), both(set(kFrameFlags, 0x0F), set(kFrameLineWidth, 45)),
       "border-width: 0px;", "border-width: 3px;"},
      {"padding", both(set(kFrameFlags, 0x0C), set(kFrameDistance, 40)),
       both(set(kFrameFlags, 0x0F), set(kFrameDistance, 40)), both(set(kFrameFlags, 0x0F), set(kFrameDistance, 60)),
       "padding: 0pt;", "padding: 3pt;"},
      {"list-style-type", set(kListType, 3), set(kListType, 3), set(kListType, 4), "", "list-style-type: lower-alpha;"},
      {"list-style-type", both(set(kListType, 3), set(kBulletChar, 0x6F)),
       both(set(kListType, 2), set(kBulletChar, 0x6F)), both(set(kListType, 2), set(kBulletChar, 0x7F)),
       "list-style-type: disc;", "list-style-type: square;"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.property << ", differing: " << row.differLine);
    RecordBuilder parent = paragraphStyle(u"Parent"), equal = paragraphStyle(u"Equal"),
                  differ = paragraphStyle(u"Differ");
    row.parent(parent);
    // Style numbers count from one: the first style is 1 and the parent, second in the document,
    // is 2. The base is set before the row's setter runs on the same builder.
    row.equal(equal.field(kBasedOn, 2));
    row.differ(differ.field(kBasedOn, 2));
    const MemoryExport call = exportToMemory(documentOf({firstStyle(), parent.bytes(), equal.bytes(), differ.bytes()}));
    ASSERT_EQ(call.code, 0);
    const auto rules = rulesOf(call.text());
    // The first style gives no rule, so index 0 is the parent, 1 the equal child and 2 the
    // differing one. Stopping on another count keeps the indexing below in range.
    ASSERT_EQ(rules.size(), 3u);
    EXPECT_EQ(lineOf(rules[1], row.property), row.equalLine);
    EXPECT_EQ(lineOf(rules[2], row.property), row.differLine);
  }
}

TEST(ExportStyles, ACharacterStyleThatAddsNothingToItsParentMakesNoRule) {
  // The child's italic is dropped as shared, which leaves it without a declaration. Unlike the
  // paragraph children above, it has no fallback lines that would keep its rule alive.
  const MemoryExport call = exportToMemory(
      documentOf({firstStyle(), emphasisStyle(u"Parent").bytes(), emphasisStyle(u"Child").field(kBasedOn, 2).bytes()}));
  EXPECT_EQ(call.text(), "Parent {\r\n\tfont-style: italic;\r\n}\r\n");
}

// The expected forms shorten where sides agree: four values in the order top, right, bottom, left,
// three when left equals right, two when top also equals bottom, and one when they all agree.
TEST(ExportStyles, EveryCombinationOfFrameSidesHasItsForm) {
  // Width 30 twips is 2 pixels at 96 pixels per inch; distance 30 twips is 1.5 points.
  const char* const widths[] = {"0px 0px 0px 2px", "0px 2px 0px 0px", "0px 2px",     "2px 0px 0px",
                                "2px 0px 0px 2px", "2px 2px 0px 0px", "2px 2px 0px", "0px 0px 2px",
                                "0px 0px 2px 2px", "0px 2px 2px 0px", "0px 2px 2px", "2px 0px",
                                "2px 0px 2px 2px", "2px 2px 2px 0px", "2px"};
  std::vector<Bytes> records{firstStyle()};
  // The number is a bit set: 1 is left, 2 right, 4 top and 8 bottom. Sides 5 is therefore top and
  // left, "2px 0px 0px 2px", and sides 12 is top and bottom, "2px 0px". Entry sides - 1 of the
  // table belongs to it.
  for (std::uint16_t sides = 1; sides <= 15; ++sides) {
    records.push_back(paragraphStyle(u"Frame")
                          .field(kFrameFlags, sides)
                          .field(kFrameLineWidth, 30)
                          .field(kFrameDistance, 30)
                          .bytes());
  }
  const MemoryExport call = exportToMemory(documentOf(records));
  ASSERT_EQ(call.code, 0);
  const auto rules = rulesOf(call.text());
  ASSERT_EQ(rules.size(), 15u);
  for (std::size_t i = 0; i < rules.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "sides " << i + 1);
    // The padding follows the same side pattern, so it is derived from the width: "0px 2px"
    // becomes "0pt 1.5pt". Neither replacement contains the text being searched for, so both loops
    // end.
    std::string padding = widths[i];
    for (std::size_t at; (at = padding.find("2px")) != std::string::npos;) padding.replace(at, 3, "1.5pt");
    for (std::size_t at; (at = padding.find("0px")) != std::string::npos;) padding.replace(at, 3, "0pt");
    EXPECT_EQ(lineOf(rules[i], "border-color"), "border-color: black;");
    EXPECT_EQ(lineOf(rules[i], "border-style"), "border-style: solid;");
    EXPECT_EQ(lineOf(rules[i], "border-width"), std::string("border-width: ") + widths[i] + ";");
    EXPECT_EQ(lineOf(rules[i], "padding"), "padding: " + padding + ";");
  }
}

TEST(ExportStyles, PixelLengthsFollowTheScreensResolution) {
  // 30 twips at 120 pixels per inch are 30 * 120 / 1440 = 2.5 pixels, a value that exposes the
  // rounding which 96 pixels per inch hides.
  if (!setPixelsPerInch(120)) GTEST_SKIP() << "the resolution is the system's";
  const Bytes document =
      documentOf({firstStyle(), paragraphStyle(u"Frame").field(kFrameFlags, 0x0F).field(kFrameLineWidth, 30).bytes()});
  const MemoryExport call = exportToMemory(document);
  // Restored before the assertion, because a failing ASSERT leaves the test at once and later
  // tests would run at 120.
  setPixelsPerInch(96);
  ASSERT_EQ(call.code, 0);
  EXPECT_EQ(lineOf(rulesOf(call.text()).at(0), "border-width"), "border-width: 3px;") << "2.5 pixels round up";
}

TEST(ExportStyles, TheSelectorIsTheNameInTheAnsiCodePage) {
  const AnsiCodePage westernEuropean(1252);
  if (!westernEuropean.active()) GTEST_SKIP() << "the code page is the system's";
  // The accented letter is the single byte E9 in code page 1252, the space becomes an underscore,
  // and the Chinese character has no equivalent there.
  const MemoryExport call = exportToMemory(documentOf({firstStyle(), emphasisStyle(u"Caf\u00e9 \u4e00").bytes()}));
  EXPECT_EQ(call.text(), "Caf\xe9_? {\r\n\tfont-style: italic;\r\n}\r\n")
      << "a character the code page lacks becomes its default character";

  // Set while the first object still lives. Both destructors go back to 1252, so the order of
  // their end does not matter.
  const AnsiCodePage japanese(932);
  if (!japanese.active()) GTEST_SKIP() << "code page 932 is not available";
  // The character takes the two bytes 93 FA in code page 932, while the space between the two is
  // still replaced as a character of its own.
  const MemoryExport shiftJis = exportToMemory(documentOf({firstStyle(), emphasisStyle(u"\u65e5 \u65e5").bytes()}));
  EXPECT_EQ(shiftJis.text(), "\x93\xfa_\x93\xfa {\r\n\tfont-style: italic;\r\n}\r\n");
  // The second byte of this character in code page 932 is the opening brace, which a reader of
  // the 8-bit text would take for one.
  EXPECT_EQ(exportToMemory(documentOf({firstStyle(), emphasisStyle(u"\u672c").bytes()})).code, 11);
}

}  // namespace
}  // namespace orvtest
