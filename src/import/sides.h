#pragma once
// Properties that come as a longhand per side, the reader having expanded their shorthand.
#include <array>
#include <cstddef>

#include "css/model/declaration.h"
#include "css/reader/shorthand_expansion.h"
#include "css/values/measure.h"
#include "hostformat/cell_block.h"
#include "import/property_set.h"

namespace orv::import {

// Sides are numbered as the cell block keeps them wherever they are kept in arrays.
using cellblock::kBottomSide;
using cellblock::kLeftSide;
using cellblock::kRightSide;
using cellblock::kSideCount;
using cellblock::kTopSide;
using cellblock::Side;

// The Side of each side in the reader's order (top, right, bottom, left).
constexpr std::array<Side, kSideCount> kSideOfReaderSide{kTopSide, kRightSide, kBottomSide, kLeftSide};

// The longhands of the four sides, by Side: a type of its own, as the reader's lists of them
// (css::SideProperties) take the sides in another order.
struct SideProperties {
  std::array<css::PropertyId, kSideCount> side;
};

// The longhands as the reader lists them, in its order of sides.
constexpr SideProperties sidePropertiesOf(const css::SideProperties& longhands) {
  SideProperties properties{};
  for (std::size_t side = 0; side < kSideCount; ++side) properties.side[kSideOfReaderSide[side]] = longhands[side];
  return properties;
}

constexpr PropertySet propertySetOf(const SideProperties& properties) {
  return {properties.side[0], properties.side[1], properties.side[2], properties.side[3]};
}

// For each side, the last declaration of its longhand, or null.
std::array<const css::Declaration*, kSideCount> lastPerSide(const css::DeclarationRefs& declarations,
                                                            const SideProperties& properties);

// Whether no side has a declaration.
inline bool noSide(const std::array<const css::Declaration*, kSideCount>& last) {
  return last == std::array<const css::Declaration*, kSideCount>{};
}

// Reads the measures of a style's sides. A two- or three-value shorthand gives several sides the
// same text: it is read once.
class SideMeasureReader {
 public:
  // The text must outlive the reader.
  const css::Measure& read(std::string_view text);

 private:
  std::array<std::string_view, kSideCount> texts_;
  std::array<css::Measure, kSideCount> measures_;
  std::size_t count_ = 0;
};

}  // namespace orv::import
