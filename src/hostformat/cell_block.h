#pragma once
// The 84-byte cell block that follows the display item of a table-like style: borders, padding,
// background and vertical alignment of the cell, with a mask of what was given.
#include <array>
#include <cstddef>
#include <cstdint>

#include "hostformat/record_block_layout.h"
#include "hostformat/style_record.h"

namespace orv::cellblock {

// The display item that carries the block: its head, then the block.
constexpr std::size_t kSize = recordblock::kCellItemSize - record::item::kHeadSize;

// The order of every per-side slot of the block.
enum Side : std::size_t { kLeftSide = 0, kTopSide = 1, kRightSide = 2, kBottomSide = 3 };
constexpr std::size_t kSideCount = 4;

// Field offsets.
enum Offset : std::size_t {
  kBorderWidths = 0,    // i16 per side, twips
  kPaddings = 8,        // i16 per side, twips
  kBackground = 16,     // u32 colour
  kVerticalAlign = 20,  // u8: VerticalAlign
  kBorderColors = 32,   // u32 colour per side
  kMask = 80,           // u32: MaskBit
};

constexpr std::size_t borderWidthAt(std::size_t side) { return kBorderWidths + 2 * side; }
constexpr std::size_t paddingAt(std::size_t side) { return kPaddings + 2 * side; }
constexpr std::size_t borderColorAt(std::size_t side) { return kBorderColors + 4 * side; }

// Mask bits; the per-side ones are shifted left by the Side.
enum MaskBit : std::uint32_t {
  kBorderGiven = 0x1,
  kPaddingGiven = 0x10,
  kBorderColorGiven = 0x100,
  kBackgroundGiven = 0x1000,
  kVerticalAlignGiven = 0x2000,
};

enum VerticalAlign : std::uint8_t { kAlignTop = 0, kAlignMiddle = 1, kAlignBottom = 2 };

// The padding, in twips, that the host applies to a side when none is given.
constexpr std::array<int, kSideCount> kDefaultPadding{30, 0, 30, 0};

}  // namespace orv::cellblock
