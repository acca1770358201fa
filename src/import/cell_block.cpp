#include "import/cell_block.h"

#include "css/values/color.h"
#include "import/borders.h"
#include "import/padding.h"

namespace orv::import {
namespace {

// Offsets in the cell block; the per-side slots are indexed by Side.
constexpr std::size_t kBorderWidthAt = 0;  // 16-bit per side
constexpr std::size_t kPaddingAt = 8;      // 16-bit per side
constexpr std::size_t kBackgroundAt = 16;  // 32-bit
constexpr std::size_t kVerticalAlignAt = 20;
constexpr std::size_t kBorderColorAt = 32;  // 32-bit per side
constexpr std::size_t kCellMaskAt = 80;

constexpr std::uint32_t kBorderGiven = 0x1;    // << side
constexpr std::uint32_t kPaddingGiven = 0x10;  // << side
constexpr std::uint32_t kColorGiven = 0x100;   // << side
constexpr std::uint32_t kBackgroundGiven = 0x1000;
constexpr std::uint32_t kVerticalAlignGiven = 0x2000;

// Left and right padding that the host applies when none is given.
constexpr std::array<int, kSideCount> kDefaultPadding{30, 0, 30, 0};

std::optional<std::uint8_t> verticalAlignment(css::ValueId keyword) {
  switch (keyword) {
    case css::val::kTop:
      return 0;
    case css::val::kMiddle:
      return 1;
    case css::val::kBottom:
      return 2;
    default:
      return std::nullopt;
  }
}

}  // namespace

std::array<std::uint8_t, recordblock::kCellBlockSize> buildCellBlock(const StyleConversion& conversion) {
  std::array<std::uint8_t, recordblock::kCellBlockSize> bytes{};
  const MutableByteView block(bytes.data(), bytes.size());
  std::uint32_t mask = 0;
  for (std::size_t i = 0; i < kSideCount; ++i)
    block.putU16(kPaddingAt + 2 * i, static_cast<std::uint16_t>(kDefaultPadding[i]));
  block.putU32(kBackgroundAt, record::kNoBackColor);

  const css::DeclarationRefs& declarations = conversion.declarations();
  if (const Borders borders = collectBorders(declarations); borders.anySide) {
    mask |= borders.sidesGiven;
    for (std::size_t i = 0; i < kSideCount; ++i) {
      if (borders.sidesGiven & (kBorderGiven << i))
        block.putU16(kBorderWidthAt + 2 * i, static_cast<std::uint16_t>(borders.width[i]));
      if (borders.colorsGiven & (kColorGiven << i)) {
        block.putI32(kBorderColorAt + 4 * i, borders.color[i]);
        mask |= kColorGiven << i;
      }
    }
  }

  std::string alpha;
  if (const std::int32_t background = css::ParseColor(conversion.value(css::prop::kBackgroundColor), alpha);
      background != css::kNoColor) {
    block.putI32(kBackgroundAt, background);
    mask |= kBackgroundGiven;
  }
  if (const auto alignment = verticalAlignment(conversion.keyword(css::prop::kVerticalAlign))) {
    block.putU8(kVerticalAlignAt, *alignment);
    mask |= kVerticalAlignGiven;
  }

  if (const Padding padding = collectPadding(declarations); padding.anySide) {
    for (std::size_t i = 0; i < kSideCount; ++i) {
      if (padding.twips[i] < 0) continue;
      block.putU16(kPaddingAt + 2 * i, static_cast<std::uint16_t>(padding.twips[i]));
      mask |= kPaddingGiven << i;
    }
  }
  block.putU32(kCellMaskAt, mask);
  return bytes;
}

}  // namespace orv::import
