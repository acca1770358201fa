// What real sheets write that CSS 1 and 2 define: zeros without a unit, line heights without a
// unit, the priority marker, the CSS-wide keywords. Most cases are pairs of sheets that must
// give the same record block, byte for byte, one of them in a form the filter read before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "import_host.h"
#include "orvcss/orvcss.h"

namespace orvtest {
namespace {

// A row holds two sheets that recordsOf imports separately. Only css is printed when the blocks
// differ, so each row has to be recognisable by that text alone.
struct SameRecords {
  std::string css;
  std::string sameAs;
};

// An import error is recorded with EXPECT, since ASSERT cannot be used in a function that returns
// a value. The block is returned even then, so two sheets that both fail to import still fail the
// test, though their blocks may compare equal.
std::vector<std::uint8_t> recordsOf(const std::string& css) {
  const ImportCall call = callImport(css);
  EXPECT_EQ(call.code, ORV_OK) << css;
  return call.block;
}

void expectSameRecords(const std::vector<SameRecords>& rows) {
  for (const SameRecords& row : rows) EXPECT_EQ(recordsOf(row.css), recordsOf(row.sameAs)) << row.css;
}

// Gives the header of the first record only. A failed import is recorded as a failure and yields a
// default header, so the caller's checks go on. A sheet that imports without any record makes
// at(0) throw.
orv::record::Header firstHeader(const std::string& css) {
  const ImportCall call = callImport(css);
  if (call.code != ORV_OK) {
    ADD_FAILURE() << css << ": code " << call.code;
    return {};
  }
  return parseBlock(call.block).records.at(0).header;
}

TEST(RealSheetValues, AZeroWithoutAUnitIsALengthOfZeroPoints) {
  std::vector<SameRecords> rows;
  // Sign, fraction and extra leading zeros must not matter. Each spelling is tried on two
  // properties, so a rule made for margins alone would not pass.
  for (const char* zero : {"0", "-0", "+0", "0.0", ".0", "00"}) {
    rows.push_back({std::string("p { margin-top: ") + zero + " }", "p { margin-top: 0pt }"});
    rows.push_back({std::string("p { text-indent: ") + zero + " }", "p { text-indent: 0pt }"});
  }
  // The right-hand sheets spell out what a shorthand leaves. In "0 auto" the zero sets top and
  // bottom, while auto gives no field for left and right. The declaration "x: y" means nothing to
  // the filter, so its sheet stands for a rule without usable values; "0." and "0.0.0" must come
  // out the same way.
  rows.insert(rows.end(), {
                              {"p { margin: 0 }", "p { margin: 0pt }"},
                              {"p { margin: 0 auto }", "p { margin-top: 0pt; margin-bottom: 0pt }"},
                              {"p { margin: 0 0 1em }", "p { margin: 0pt 0pt 1em }"},
                              {"p { padding: 0; border-width: 0 }", "p { padding: 0pt; border-width: 0pt }"},
                              {"td { padding: 0; border: 0 }", "td { padding: 0pt; border-width: 0pt }"},
                              {"p { width: 0; height: 0; top: 0 }", "p { width: 0pt; height: 0pt; top: 0pt }"},
                              {"p { font: 0 Arial }", "p { font-size: 0pt; font-family: Arial }"},
                              // A number other than zero stays no length.
                              {"p { margin-top: 12; width: 1; border: 2 solid }", "p { border-style: solid }"},
                              {"p { margin-top: 0.; padding: 0.0.0 }", "p { x: y }"},
                          });
  expectSameRecords(rows);

  // Three values mean top, left with right, then bottom, so 0 0 1em gives top, right and left zero
  // and bottom 1em. The mask is cut down to the four margin bits, so an unexpected kSpaceAfter
  // would fail the comparison while unrelated bits are ignored.
  const orv::record::Header header = firstHeader("p { margin: 0 0 1em }");
  EXPECT_EQ(
      header.u32(orv::record::kParaAttrMask) & (orv::record::parabit::kLeftIndent | orv::record::parabit::kSpaceBefore |
                                                orv::record::parabit::kRightIndent | orv::record::parabit::kSpaceAfter),
      orv::record::parabit::kLeftIndent | orv::record::parabit::kSpaceBefore | orv::record::parabit::kRightIndent)
      << "three sides of zero points; the side in em gives no field";
}

TEST(RealSheetValues, ALineHeightWithoutAUnitIsAMultipleOfTheFontSize) {
  // The field holds hundredths of the font size, with further digits cut off and not rounded: 1.5
  // gives 150 and 1.999 gives 199. A negative height is refused, but -0.0 counts as zero. A number
  // that ends in its point or has two points gives no line spacing.
  const struct {
    const char* css;
    int lineSpacing;  // -1: none written
  } rows[] = {
      {"p { line-height: 1.5 }", 150},      {"p { line-height: 1 }", 100},     {"p { line-height: 0 }", 0},
      {"p { line-height: -0.0 }", 0},       {"p { line-height: .5 }", 50},     {"p { line-height: 02.25 }", 225},
      {"p { line-height: +1.5 }", 150},     {"p { line-height: 1.999 }", 199}, {"p { font: 12pt/1.5 Arial }", 150},
      {"p { font: bold 10pt/0 Arial }", 0}, {"p { line-height: -1.5 }", -1},   {"p { line-height: 1. }", -1},
      {"p { line-height: 1.5.5 }", -1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.css);
    const orv::record::Header header = firstHeader(row.css);
    // The mask bit is what tells a line height of 0 from none at all, since the field could read 0
    // in both cases. The value is therefore compared only where the bit is expected.
    const bool written = (header.u32(orv::record::kParaAttrMask) & orv::record::parabit::kLineSpacing) != 0;
    EXPECT_EQ(written, row.lineSpacing >= 0);
    if (row.lineSpacing >= 0) {
      EXPECT_EQ(header.u16(orv::record::kLineSpacing), row.lineSpacing);
    }
  }
  expectSameRecords(
      {{"p { line-height: 1.5 }", "p { line-height: 1.5em }"}, {"p { line-height: 0 }", "p { line-height: 0em }"}});
}

TEST(RealSheetValues, ThePriorityMarkerLeavesTheValueAndMarksTheDeclaration) {
  // Each row has a single rule, so it shows only how the value is read, not which declaration
  // wins. The marker counts in any case and with blanks after the "!", but only as the last thing
  // in the declaration.
  expectSameRecords({
      {"p { color: red !important }", "p { color: red }"},
      {"p { color: red!IMPORTANT }", "p { color: red }"},
      {"p { color: red ! important ; font-size: 12pt }", "p { color: red; font-size: 12pt }"},
      {"p { font-size: 12pt !Important }", "p { font-size: 12pt }"},
      {"p { margin: 0 1pt !important }", "p { margin: 0 1pt }"},
      // Elsewhere a "!" is dropped and what follows it stays in the value.
      {"p { font-size: 12pt !ie }", "p { font-size: 12pt ie }"},
      {"p { color: red !important x }", "p { color: red important x }"},
      {"p { color: red !importantly }", "p { color: red importantly }"},
  });
}

TEST(RealSheetValues, AnImportantDeclarationIsNotOverriddenByALaterNormalOne) {
  // An important declaration yields only to a later important one, in the same rule or in another.
  // In the last row margin: 2pt sets three sides and leaves the important left side at 1pt. Its
  // partner writes margin-left last because, among normal declarations, the later one wins.
  expectSameRecords({
      {"p { color: red !important } p { color: blue }", "p { color: red }"},
      {"p { color: red !important; color: blue }", "p { color: red }"},
      {"p { color: red !important } p { color: blue !important }", "p { color: blue }"},
      {"p { color: red } p { color: blue !important } p { color: green }", "p { color: blue }"},
      {"p { color: red } p { color: blue }", "p { color: blue }"},
      // The longhands of an important shorthand are all important.
      {"p, q { margin: 1pt !important } p { margin-left: 2pt } q { margin: 3pt }", "p, q { margin: 1pt }"},
      {"p { font: bold 12pt/1.5 Arial !important } p { font-weight: normal; line-height: 2; font-family: Times }",
       "p { font: bold 12pt/1.5 Arial }"},
      {"td { border: 1pt solid red !important; padding: 2pt !important } td { border-left: 3pt dotted blue; "
       "padding-left: 5pt }",
       "td { border: 1pt solid red; padding: 2pt }"},
      {"p { border-left: 1pt solid !important } p { border-left-width: 2pt }", "p { border-left: 1pt solid }"},
      // A shorthand's longhands are held off one by one.
      {"p { margin-left: 1pt !important } p { margin: 2pt }", "p { margin: 2pt; margin-left: 1pt }"},
  });
}

TEST(RealSheetValues, ACssWideKeywordIsNoValueOfAnyProperty) {
  std::vector<SameRecords> rows;
  for (const char* keyword : {"inherit", "INHERIT", "initial", "Initial", "unset", "UnSet", "revert", "REVERT"}) {
    const std::string k = keyword;
    // The colour is set to red first and to the keyword last. If the keyword were taken as a
    // value, or cleared the earlier one, red would be lost and the blocks would differ.
    rows.push_back(
        {"p { color: red; font-family: " + k + "; font-size: " + k + "; color: " + k + " }", "p { color: red }"});
    rows.push_back({"p { font: " + k + "; margin: " + k + "; line-height: " + k + "; text-decoration: " + k +
                        "; quotes: " + k + " !important }",
                    "p { x: y }"});
  }
  expectSameRecords(rows);
  // Where a keyword made a face of its name, a longer word still does.
  const auto faceGiven = [](const std::string& css) {
    // The mask bit is tested instead of the face name, because it alone says whether the
    // declaration was taken.
    return (firstHeader(css).u32(orv::record::kCharAttrMask) & orv::record::charbit::kFaceName) != 0;
  };
  EXPECT_FALSE(faceGiven("p { font-family: inherit; color: red }"));
  EXPECT_TRUE(faceGiven("p { font-family: inheritance }"));
  // The keyword must be the whole value: a name that merely begins with one, as a longer word or
  // as the first of two words, is still a face.
  EXPECT_TRUE(faceGiven("p { font-family: Unset Sans }"));
}

}  // namespace
}  // namespace orvtest
