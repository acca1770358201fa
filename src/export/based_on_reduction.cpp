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

// One compared field: where it lies, how wide it is, what an equal field becomes, and the
// charAttrMask bit it loses (0 for the paragraph fields, whose mask bits stay).
struct ComparedField {
  std::size_t offset;
  std::size_t width;
  std::uint32_t clearedValue;
  std::uint32_t charBit;
};

constexpr std::array kComparedFields = {
    ComparedField{kFontHeight, 2, 0, charbit::kFontHeight},
    ComparedField{kFontWeight, 2, 0, charbit::kFontWeight},
    ComparedField{kItalic, 1, 0, charbit::kItalic},
    ComparedField{kUnderline, 1, 0, charbit::kUnderline},
    ComparedField{kStrikeOut, 1, 0, charbit::kStrikeOut},
    ComparedField{kTextColor, 4, 0, charbit::kTextColor},
    ComparedField{kBackColor, 4, kNoBackColorAlt, charbit::kBackColor},
    ComparedField{kParaFlags, 2, 0, 0},
    ComparedField{kLeftIndent, 2, 0, 0},
    ComparedField{kRightIndent, 2, 0, 0},
    ComparedField{kFirstIndent, 2, 0, 0},
    ComparedField{kSpaceBefore, 2, 0, 0},
    ComparedField{kSpaceAfter, 2, 0, 0},
    ComparedField{kLineSpacing, 2, 0, 0},
    ComparedField{kFrameFlags, 2, 0, 0},
    ComparedField{kFrameLineWidth, 2, 0, 0},
    ComparedField{kFrameDistance, 2, 0, 0},
    ComparedField{kListType, 2, listtype::kNoList, 0},
    ComparedField{kListWordA, 2, 0, 0},
    ComparedField{kListWordB, 2, 0, 0},
    ComparedField{kListWordD, 2, 0, 0},
    ComparedField{kListWordE, 2, 0, 0},
    ComparedField{kListWordF, 2, 0, 0},
    ComparedField{kBulletChar, 1, 0, 0},
};

std::uint32_t readField(ByteView view, const ComparedField& field) {
  switch (field.width) {
    case 1:
      return view.u8(field.offset);
    case 2:
      return view.u16(field.offset);
    default:
      return view.u32(field.offset);
  }
}

void writeField(MutableByteView view, const ComparedField& field) {
  switch (field.width) {
    case 1:
      return view.putU8(field.offset, static_cast<std::uint8_t>(field.clearedValue));
    case 2:
      return view.putU16(field.offset, static_cast<std::uint16_t>(field.clearedValue));
    default:
      return view.putU32(field.offset, field.clearedValue);
  }
}

bool sameFaceName(ByteView style, ByteView parent) {
  const ByteView a = faceNameText(style), b = faceNameText(parent);
  return a.size() == b.size() && std::equal(a.data(), a.data() + a.size(), b.data());
}

constexpr std::uint16_t kSingleSpacing = 100;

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
  for (const ComparedField& field : kComparedFields) {
    if (readField(style.view(), field) != readField(parent, field)) continue;
    writeField(style, field);
    cleared |= field.charBit;
  }
  style.putU32(kCharAttrMask, style.view().u32(kCharAttrMask) & ~cleared);
  if (style.view().u16(kLineSpacing) == kSingleSpacing) style.putU16(kLineSpacing, 0);
  return cleared;
}

}  // namespace orv::exporter
