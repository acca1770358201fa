#include "export/based_on_reduction.h"

#include <algorithm>
#include <array>
#include <utility>

#include "export/face_name.h"
#include "export/style_name.h"
#include "hostformat/style_record.h"

namespace orv::exporter {
namespace {

using namespace record;

// One compared field: where it lies, what an equal field becomes, and the charAttrMask bit it
// loses (0 for the paragraph fields, whose mask bits stay). The fields are grouped by width,
// so that each group is read and written the one way its width asks.
struct ComparedField {
  std::size_t offset;
  std::uint32_t clearedValue;
  std::uint32_t charBit;
};

constexpr std::array kByteFields = {
    ComparedField{kItalic, 0, charbit::kItalic},
    ComparedField{kUnderline, 0, charbit::kUnderline},
    ComparedField{kStrikeOut, 0, charbit::kStrikeOut},
    ComparedField{kBulletChar, 0, 0},
};

constexpr std::array kWordFields = {
    ComparedField{kFontHeight, 0, charbit::kFontHeight},
    ComparedField{kFontWeight, 0, charbit::kFontWeight},
    ComparedField{kParaFlags, 0, 0},
    ComparedField{kLeftIndent, 0, 0},
    ComparedField{kRightIndent, 0, 0},
    ComparedField{kFirstIndent, 0, 0},
    ComparedField{kSpaceBefore, 0, 0},
    ComparedField{kSpaceAfter, 0, 0},
    ComparedField{kLineSpacing, 0, 0},
    ComparedField{kFrameFlags, 0, 0},
    ComparedField{kFrameLineWidth, 0, 0},
    ComparedField{kFrameDistance, 0, 0},
    ComparedField{kListType, listtype::kNoList, 0},
    ComparedField{kListWordA, 0, 0},
    ComparedField{kListWordB, 0, 0},
    ComparedField{kListWordD, 0, 0},
    ComparedField{kListWordE, 0, 0},
    ComparedField{kListWordF, 0, 0},
};

constexpr std::array kLongFields = {
    ComparedField{kTextColor, 0, charbit::kTextColor},
    ComparedField{kBackColor, kNoBackColorAlt, charbit::kBackColor},
};

// Clears every field of the group that equals the parent's; returns their charAttrMask bits.
template <std::size_t Count, typename Read, typename Write>
std::uint32_t clearEqualFields(const std::array<ComparedField, Count>& fields, Read read, Write write) {
  std::uint32_t cleared = 0;
  for (const ComparedField& field : fields) {
    if (!read(field.offset)) continue;
    write(field);
    cleared |= field.charBit;
  }
  return cleared;
}

bool sameFaceName(ByteView style, ByteView parent) {
  const ByteView a = faceNameText(style), b = faceNameText(parent);
  return a.size() == b.size() && std::equal(a.data(), a.data() + a.size(), b.data());
}

}  // namespace

std::uint32_t reduceStyle(WorkingStyleTable& table, std::size_t index) {
  MutableByteView style = table.record(index);
  const std::int16_t basedOn = style.view().i16(kBasedOn);
  if (basedOn <= 1 || static_cast<std::size_t>(basedOn) > table.count()) return 0;
  // The parent as it stands now: reduced already when it came earlier and was exported.
  const ByteView parent = std::as_const(table).record(static_cast<std::size_t>(basedOn) - 1);
  const StyleName parentName(parent);
  if (!parentName.empty() && parentName.equalsIgnoringAsciiCase("body")) return 0;

  std::uint32_t cleared = 0;
  if (sameFaceName(style.view(), parent)) {
    style.fill(kFaceName, kFaceNameBytes, 0);
    style.fill(kFaceNameWide, kFaceNameWideBytes, 0);
    cleared |= charbit::kFaceName;
  }
  const ByteView own = style.view();
  cleared |= clearEqualFields(
      kByteFields, [&](std::size_t offset) { return own.u8(offset) == parent.u8(offset); },
      [&](const ComparedField& field) { style.putU8(field.offset, static_cast<std::uint8_t>(field.clearedValue)); });
  cleared |= clearEqualFields(
      kWordFields, [&](std::size_t offset) { return own.u16(offset) == parent.u16(offset); },
      [&](const ComparedField& field) { style.putU16(field.offset, static_cast<std::uint16_t>(field.clearedValue)); });
  cleared |= clearEqualFields(
      kLongFields, [&](std::size_t offset) { return own.u32(offset) == parent.u32(offset); },
      [&](const ComparedField& field) { style.putU32(field.offset, field.clearedValue); });
  style.putU32(kCharAttrMask, style.view().u32(kCharAttrMask) & ~cleared);
  if (style.view().u16(kLineSpacing) == linespacing::kSingle) style.putU16(kLineSpacing, 0);
  return cleared;
}

}  // namespace orv::exporter
