/*
 * Fills the fixed-size cell block of a table-like style. Default padding and the no-background
 * colour go in first, then borders, background, vertical alignment and padding from the
 * declarations replace them. A local mask gathers the bits of what was given and is stored last,
 * which keeps a default distinguishable from a declared value.
 */
#include "import/cell_block.h"

#include "css/values/color.h"
#include "import/borders.h"
#include "import/padding.h"

namespace orv::import {
namespace {

using namespace cellblock;

// Other keywords, such as baseline, yield nothing: the caller then leaves the byte at 0 and its
// mask bit clear.
std::optional<std::uint8_t> verticalAlignment(css::ValueId keyword) {
  switch (keyword) {
    case css::val::kTop:
      return kAlignTop;
    case css::val::kMiddle:
      return kAlignMiddle;
    case css::val::kBottom:
      return kAlignBottom;
    default:
      return std::nullopt;
  }
}

}  // namespace

std::array<std::uint8_t, kSize> buildCellBlock(const StyleConversion& conversion) {
  std::array<std::uint8_t, kSize> bytes{};
  const MutableByteView block(bytes.data(), bytes.size());
  std::uint32_t mask = 0;
  for (std::size_t i = 0; i < kSideCount; ++i)
    block.putU16(paddingAt(i), static_cast<std::uint16_t>(kDefaultPadding[i]));
  block.putU32(kBackground, record::kNoBackColor);

  const css::DeclarationRefs& declarations = conversion.declarations();
  // A border-top-style of solid by itself leaves the widths at -1, so anySide is false and neither
  // block nor mask changes.
  if (const Borders borders = collectBorders(declarations); borders.anySide) {
    mask |= borders.sidesGiven;
    for (std::size_t i = 0; i < kSideCount; ++i) {
      if (borders.sidesGiven & (kBorderGiven << i))
        block.putU16(borderWidthAt(i), static_cast<std::uint16_t>(borders.width[i]));
      if (borders.colorsGiven & (kBorderColorGiven << i)) {
        block.putI32(borderColorAt(i), borders.color[i]);
        mask |= kBorderColorGiven << i;
      }
    }
  }

  if (const std::int32_t background = css::ParseColor(conversion.value(css::prop::kBackgroundColor)).color;
      background != css::kNoColor) {
    block.putI32(kBackground, background);
    mask |= kBackgroundGiven;
  }
  if (const auto alignment = verticalAlignment(conversion.keyword(css::prop::kVerticalAlign))) {
    block.putU8(kVerticalAlign, *alignment);
    mask |= kVerticalAlignGiven;
  }

  if (const Padding padding = collectPadding(declarations); padding.anySide) {
    for (std::size_t i = 0; i < kSideCount; ++i) {
      // A negative amount means not given: the default written above stays, without a mask bit.
      if (padding.twips[i] < 0) continue;
      block.putU16(paddingAt(i), static_cast<std::uint16_t>(padding.twips[i]));
      mask |= kPaddingGiven << i;
    }
  }
  block.putU32(kMask, mask);
  return bytes;
}

}  // namespace orv::import
