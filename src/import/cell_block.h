#pragma once
// The 84 bytes that follow the display item of a table-like style: borders, padding,
// background and vertical alignment of the cell, with a mask of what was given.
#include <array>
#include <cstdint>

#include "hostformat/record_block.h"
#include "import/style_conversion.h"

namespace orv::import {

std::array<std::uint8_t, recordblock::kCellBlockSize> buildCellBlock(const StyleConversion& conversion);

}  // namespace orv::import
