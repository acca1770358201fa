#include "documents.h"

#include <array>
#include <string>

#include "hostformat/document_writer.h"
#include "record_builder.h"

namespace orvbench {
namespace {

using namespace orv::record;

constexpr std::array<const char*, 4> kFaces = {"Arial", "Times New Roman", "Courier New", "Verdana"};
// basedOn is a signed 16-bit position.
constexpr std::size_t kMaxParent = 32767;

std::u16string widen(const std::string& text) { return std::u16string(text.begin(), text.end()); }

std::vector<std::uint8_t> paragraphStyle(std::size_t i, std::size_t parent) {
  orvtest::RecordBuilder style(widen("Body Text " + std::to_string(i)), kParagraphStyle);
  // A chain shares its face; sizes and spacing change along it, so the reduction keeps some
  // fields and clears others.
  style.faceName(kFaces[(i / 4) % kFaces.size()])
      .field(kBasedOn, static_cast<std::int64_t>(parent))
      .field(kFontHeight, -200 - 20 * static_cast<std::int64_t>(i % 6))
      .field(kFontWeight, i % 5 == 0 ? 700 : 400)
      .field(kParaFlags, ((i % 4) << 14) | paraflag::kWidows2 | (i % 7 == 0 ? paraflag::kKeepWithNext : 0))
      .field(kLeftIndent, 360 * static_cast<std::int64_t>(i % 3))
      .field(kFirstIndent, i % 8 == 0 ? -360 : 0)
      .field(kSpaceBefore, 120)
      .field(kSpaceAfter, 60 * static_cast<std::int64_t>(i % 4))
      .field(kLineSpacing, i % 3 == 0 ? 0x8000 + 280 : 100 + 50 * static_cast<std::int64_t>(i % 2))
      .field(kListType, i % 10 == 0 ? 3 : (i % 10 == 5 ? 2 : 1))
      .field(kBulletChar, 183)
      .field(kTextColor, i % 6 == 0 ? 0x00204080 : kAutomaticTextColor);
  if (i % 9 == 0) style.field(kFrameFlags, 0x0F | 0x20).field(kFrameLineWidth, 15).field(kFrameDistance, 40);
  return style.bytes();
}

std::vector<std::uint8_t> characterStyle(std::size_t i, std::size_t parent) {
  orvtest::RecordBuilder style(widen("Emphasis " + std::to_string(i)), kCharacterStyle);
  style.field(kBasedOn, static_cast<std::int64_t>(parent))
      .field(kItalic, 1)
      .field(kUnderline, i % 2)
      .field(kFontWeight, 700)
      .field(kTextColor, 0x000000C0 + (i % 64))
      .field(kCharAttrMask, charbit::kItalic | charbit::kUnderline | charbit::kTextColor |
                                (i % 3 == 0 ? std::uint32_t{charbit::kFontWeight} : 0u));
  return style.bytes();
}

}  // namespace

std::vector<std::uint8_t> makeStyleDocument(std::size_t styles) {
  std::vector<std::vector<std::uint8_t>> records;
  records.reserve(styles);
  for (std::size_t i = 0; i < styles; ++i) {
    const std::size_t position = i + 1;
    // Every fourth style starts a chain; beyond the reach of basedOn, styles lean on one of
    // the earlier ones instead of their neighbour.
    std::size_t parent = 0;
    if (i % 4 != 0) parent = position - 1 <= kMaxParent ? position - 1 : 2 + i % (kMaxParent - 2);
    records.push_back(i % 3 == 2 ? characterStyle(i, parent) : paragraphStyle(i, parent));
  }
  return orv::document::packDocument(records);
}

}  // namespace orvbench
