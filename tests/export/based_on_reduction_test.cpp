/*
 * Checks how a style record is reduced against the style it is based on. Records are built in
 * memory and put into a StyleTable that plays the host, and a WorkingStyleTable made from its
 * views is what reduceStyle changes. A compared field equal to the parent's goes back to its
 * cleared value, and the character mask bits dropped on the way are returned. Positions in
 * kBasedOn count from 1, indexes into the table from 0.
 */
#include "export/based_on_reduction.h"

#include <gtest/gtest.h>

#include <utility>

#include "export_fixture.h"
#include "hostformat/style_record.h"

namespace orvtest {
namespace {

using namespace orv::record;
using orv::exporter::reduceStyle;
using orv::exporter::WorkingStyleTable;

// Both masks start with all these bits set, so that a bit lost in a reduction shows.
constexpr std::uint32_t kAllCharBits = 0x1FF;
constexpr std::uint32_t kAllParaBits = 0x1FFFFF;

// The style at position 3, based on the parent at position 2 (position 1 is never a parent
// that reduces).
struct Family {
  RecordBuilder parent{u"Parent"};
  RecordBuilder style{u"Style"};
  // Based on position 2, which is the parent at index 1. The style itself sits at index 2, the
  // default index of reduce().
  Family() { style.field(kBasedOn, 2).field(kCharAttrMask, kAllCharBits).field(kParaAttrMask, kAllParaBits); }
  // The bytes are taken from the builders at this call, so a test can go on changing parent and
  // style after the Family exists.
  Records records() const { return {firstStyle(), parent.bytes(), style.bytes()}; }
};

struct Reduced {
  orv::record::Header style;
  std::uint32_t cleared;
};

// Runs one reduction on a fresh table, so no test sees the effect of another. The host table is a
// named local because the working table is made from its views.
Reduced reduce(const Records& records, std::size_t index = 2) {
  const StyleTable host(records);
  WorkingStyleTable table(host.views());
  const std::uint32_t cleared = reduceStyle(table, index);
  // std::as_const selects the const access to the record, which keeps this look at the result a
  // pure read.
  return {orv::record::Header(std::as_const(table).record(index)), cleared};
}

struct FieldRow {
  const char* name;
  Offset offset;
  std::int64_t value, other;  // other: a value that differs from value
  // What the field holds after clearing. This is mostly 0, but 0x80000000 for the back colour and
  // 1 for the list type.
  std::int64_t clearedTo;
  // The bit of kCharAttrMask that goes with the field, or 0 for a field that has none.
  std::uint32_t charBit;
};

// In a new row the value must differ from clearedTo, or a cleared field could not be told from a
// kept one, and other must differ from value.
const FieldRow kFieldRows[] = {
    {"fontHeight", kFontHeight, -240, -200, 0, charbit::kFontHeight},
    {"fontWeight", kFontWeight, 700, 400, 0, charbit::kFontWeight},
    {"italic", kItalic, 1, 0, 0, charbit::kItalic},
    {"underline", kUnderline, 1, 2, 0, charbit::kUnderline},
    {"strikeOut", kStrikeOut, 1, 0, 0, charbit::kStrikeOut},
    {"textColor", kTextColor, 0x40000000, 0x0000FF, 0, charbit::kTextColor},
    {"backColor", kBackColor, 0x00FF00, 0x50000000, 0x80000000, charbit::kBackColor},
    {"paraFlags", kParaFlags, 0x8019, 0x8018, 0, 0},
    {"leftIndent", kLeftIndent, -360, 360, 0, 0},
    {"rightIndent", kRightIndent, 100, 0, 0, 0},
    {"firstIndent", kFirstIndent, -283, 283, 0, 0},
    {"spaceBefore", kSpaceBefore, 240, 120, 0, 0},
    {"spaceAfter", kSpaceAfter, 60, 0, 0, 0},
    {"lineSpacing", kLineSpacing, 0x8000 + 240, 150, 0, 0},
    {"frameFlags", kFrameFlags, 0x2F, 0x4F, 0, 0},
    {"frameLineWidth", kFrameLineWidth, 15, 30, 0, 0},
    {"frameDistance", kFrameDistance, 40, 0, 0, 0},
    {"listType", kListType, 3, 2, 1, 0},
    {"listWordA", kListWordA, 5, 6, 0, 0},
    {"listWordB", kListWordB, 7, 8, 0, 0},
    {"listWordD", kListWordD, 9, 10, 0, 0},
    {"listWordE", kListWordE, 0x2022, 0x2023, 0, 0},
    {"listWordF", kListWordF, -1, 1, 0, 0},
    {"bulletChar", kBulletChar, 183, 111, 0, 0},
};

std::int64_t valueAt(const orv::record::Header& header, Offset offset, std::int64_t like) {
  // Read with the width and signedness the row's value was written with.
  switch (offset) {
    case kItalic:
    case kUnderline:
    case kStrikeOut:
    case kBulletChar:
    case kListByteA:
      return header.u8(offset);
    case kTextColor:
    case kBackColor:
      return header.u32(offset);
    default:
      // The sign of the expected number picks the reading. -240 read unsigned would be 65296, and
      // 0x8019 read signed would be -32743; neither would match its row. A cleared 0 reads the
      // same both ways.
      return like < 0 ? header.i16(offset) : header.u16(offset);
  }
}

TEST(BasedOnReduction, AFieldEqualToTheParentsIsClearedAndADifferentOneKept) {
  for (const FieldRow& row : kFieldRows) {
    SCOPED_TRACE(row.name);
    Family equal;
    equal.parent.field(row.offset, row.value);
    equal.style.field(row.offset, row.value);
    const Reduced reduced = reduce(equal.records());
    EXPECT_EQ(valueAt(reduced.style, row.offset, row.clearedTo), row.clearedTo);
    // The returned bits are used here instead of the row's own, because fields that the row does
    // not touch can be equal in both records and lose their bits as well.
    EXPECT_EQ(reduced.style.u32(kCharAttrMask), kAllCharBits & ~reduced.cleared);
    EXPECT_TRUE(row.charBit == 0 || (reduced.cleared & row.charBit)) << "the character bit is reported";
    EXPECT_EQ(reduced.style.u32(kParaAttrMask), kAllParaBits) << "paragraph mask bits stay";

    Family different;
    different.parent.field(row.offset, row.other);
    different.style.field(row.offset, row.value);
    const Reduced kept = reduce(different.records());
    EXPECT_EQ(valueAt(kept.style, row.offset, row.value), row.value);
    // Just the row's bit is tested, for the same reason. Rows without a bit compare 0 with 0 here
    // and rest on the value check above.
    EXPECT_EQ(kept.cleared & row.charBit, 0u);
    EXPECT_EQ(kept.style.u32(kCharAttrMask) & row.charBit, row.charBit);
  }
}

// The name is stored twice, in a narrow and a wide field, and both must be cleared or kept
// together. Letter case counts, a common beginning is not enough, and two empty names are equal.
// The last row differs from its parent in the 32nd character alone, so the comparison has to reach
// that far.
TEST(BasedOnReduction, FaceNamesCompareExactlyAndClearBothForms) {
  struct Row {
    const char* parent;
    const char* style;
    bool cleared;
  };
  for (const Row row :
       {Row{"Arial", "Arial", true}, Row{"arial", "Arial", false}, Row{"Arial", "Arial Black", false},
        Row{"", "", true}, Row{"ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", true},
        Row{"ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234", false}}) {
    SCOPED_TRACE(testing::Message() << "'" << row.parent << "' / '" << row.style << "'");
    Family family;
    family.parent.faceName(row.parent);
    family.style.faceName(row.style);
    const Reduced reduced = reduce(family.records());
    EXPECT_EQ((reduced.cleared & charbit::kFaceName) != 0, row.cleared);
    EXPECT_EQ((reduced.style.u32(kCharAttrMask) & charbit::kFaceName) == 0, row.cleared);
    // The bytes before the reduction are what a kept name must still show.
    const std::vector<std::uint8_t> original = family.style.bytes();
    for (const auto& [offset, size] :
         {std::pair{kFaceName, kFaceNameBytes}, std::pair{kFaceNameWide, kFaceNameWideBytes}}) {
      for (std::size_t i = offset; i < offset + size; ++i) {
        ASSERT_EQ(reduced.style.u8(i), row.cleared ? 0 : original[i]) << "byte " << i;
      }
    }
  }
}

// Both fields are equal in parent and style, which would clear any compared field, and still they
// stay.
TEST(BasedOnReduction, ListWordCAndListByteAAreNotCompared) {
  Family family;
  family.parent.field(kListWordC, 4).field(kListByteA, 0x2D);
  family.style.field(kListWordC, 4).field(kListByteA, 0x2D);
  const Reduced reduced = reduce(family.records());
  EXPECT_EQ(reduced.style.u16(kListWordC), 4);
  EXPECT_EQ(reduced.style.u8(kListByteA), 0x2D);
}

// Single spacing is dropped by every reduction, and only by a reduction.
TEST(BasedOnReduction, SingleLineSpacingIsDroppedOnlyWhenTheStyleIsReduced) {
  struct Row {
    const char* what;
    std::int64_t basedOn;
    const char16_t* parentName;
    std::uint16_t lineSpacing;
  };
  // The parent has 150 and the style 100, so a plain comparison would keep the 100. In the first
  // row it turns to 0 because the style is reduced at all; in the others no reduction takes place
  // and it stays.
  for (const Row row :
       {Row{"reduced against a parent of 150%", 2, u"Parent", 0}, Row{"based on the first style", 1, u"Parent", 100},
        Row{"without parent", 0, u"Parent", 100}, Row{"based on the body style", 2, u"Body", 100}}) {
    SCOPED_TRACE(row.what);
    Family family;
    family.parent.name(row.parentName).field(kLineSpacing, 150);
    family.style.field(kBasedOn, row.basedOn).field(kLineSpacing, 100);
    EXPECT_EQ(reduce(family.records()).style.u16(kLineSpacing), row.lineSpacing);
  }
}

// Parents that do not reduce: none, the first style, one beyond the table, and the body style.
TEST(BasedOnReduction, StylesWithoutAReducingParentKeepEveryByte) {
  struct Row {
    std::int64_t basedOn;
    const char16_t* parentName;
  };
  for (const Row row : {Row{0, u"Parent"}, Row{1, u"Parent"}, Row{-2, u"Parent"}, Row{4, u"Parent"},
                        Row{0x7FFF, u"Parent"}, Row{2, u"body"}, Row{2, u"Body"}, Row{2, u"BODY"}}) {
    SCOPED_TRACE(testing::Message() << "basedOn " << row.basedOn);
    Family family;
    // Parent and style agree in height, and the spacing is 100, so a reduction would change both
    // fields. Unchanged bytes thus show that none took place.
    family.parent.name(row.parentName).field(kFontHeight, -240).field(kLineSpacing, 100);
    family.style.field(kBasedOn, row.basedOn).field(kFontHeight, -240).field(kLineSpacing, 100);
    const Records records = family.records();
    const Reduced reduced = reduce(records);
    EXPECT_EQ(reduced.cleared, 0u);
    // records[2] is the style as it was built, and the whole header is compared, masks included.
    for (std::size_t i = 0; i < kHeaderSize; ++i) ASSERT_EQ(reduced.style.u8(i), records[2][i]) << "byte " << i;
  }
}

// The name must match as a whole to stop a reduction: "body text" begins like the body style but
// is an ordinary parent.
TEST(BasedOnReduction, AParentNamedLikeTheBodyStyleWithMoreTextReduces) {
  Family family;
  family.parent.name(u"body text").field(kFontHeight, -240);
  family.style.field(kFontHeight, -240);
  EXPECT_EQ(reduce(family.records()).style.i16(kFontHeight), 0);
}

// The working copy keeps a reduced style reduced: its child compares with the reduced values.
TEST(BasedOnReduction, AChildComparesWithItsParentAsAlreadyReduced) {
  const Records records = {firstStyle(), RecordBuilder(u"A").field(kFontHeight, -240).bytes(),
                           RecordBuilder(u"B").field(kBasedOn, 2).field(kFontHeight, -240).bytes(),
                           RecordBuilder(u"C").field(kBasedOn, 3).field(kFontHeight, -240).bytes()};
  const StyleTable host(records);
  WorkingStyleTable table(host.views());
  // The order matters. B equals A, so its height drops to 0; C is then compared with that 0 and
  // keeps its -240. With C reduced first, it would still meet B's -240 and lose its own.
  reduceStyle(table, 2);
  reduceStyle(table, 3);
  EXPECT_EQ(orv::record::Header(std::as_const(table).record(2)).i16(kFontHeight), 0);
  EXPECT_EQ(orv::record::Header(std::as_const(table).record(3)).i16(kFontHeight), -240);
  // A second table built from the same records gives the bytes that the host should still have.
  EXPECT_EQ(host.bytes(), StyleTable(records).bytes()) << "the host's records are never written";
}

}  // namespace
}  // namespace orvtest
