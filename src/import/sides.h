#pragma once
// Properties that come as a shorthand for all four sides and a longhand per side.
#include <array>
#include <cstddef>

#include "css/model/declaration.h"
#include "hostformat/cell_block.h"

namespace orv::import {

// Sides are numbered as the cell block keeps them wherever they are kept in arrays.
using cellblock::kBottomSide;
using cellblock::kLeftSide;
using cellblock::kRightSide;
using cellblock::kSideCount;
using cellblock::kTopSide;
using cellblock::Side;

struct SideProperties {
  css::PropertyId all;
  std::array<css::PropertyId, kSideCount> side;  // by Side
};

// For each side, the last declaration that sets it (the shorthand or the side's own
// property), or null.
std::array<const css::Declaration*, kSideCount> lastPerSide(const css::DeclarationRefs& declarations,
                                                            const SideProperties& properties);

}  // namespace orv::import
