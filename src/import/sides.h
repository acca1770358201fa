#pragma once
// Properties that come as a shorthand for all four sides and a longhand per side.
#include <array>
#include <cstddef>

#include "css/model/declaration.h"

namespace orv::import {

// Sides are numbered left, top, right, bottom wherever they are kept in arrays.
enum Side : std::size_t { kLeftSide = 0, kTopSide = 1, kRightSide = 2, kBottomSide = 3 };
constexpr std::size_t kSideCount = 4;

struct SideProperties {
  css::PropertyId all;
  std::array<css::PropertyId, kSideCount> side;  // by Side
};

// For each side, the last declaration that sets it (the shorthand or the side's own
// property), or null.
std::array<const css::Declaration*, kSideCount> lastPerSide(const css::DeclarationRefs& declarations,
                                                            const SideProperties& properties);

}  // namespace orv::import
