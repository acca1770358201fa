#pragma once
// The cell block of a table-like style, made of its declarations.
#include <array>
#include <cstdint>

#include "hostformat/cell_block.h"
#include "import/style_conversion.h"

namespace orv::import {

std::array<std::uint8_t, cellblock::kSize> buildCellBlock(const StyleConversion& conversion);

}  // namespace orv::import
