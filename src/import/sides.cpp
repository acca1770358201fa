/*
 * Finds which declaration counts for each side of a property, and parses the sides' texts, each
 * different text once per reader.
 */
#include "import/sides.h"

#include <algorithm>

namespace orv::import {

std::array<const css::Declaration*, kSideCount> lastPerSide(const css::DeclarationRefs& declarations,
                                                            const SideProperties& properties) {
  std::array<const css::Declaration*, kSideCount> last{};
  // Most declarations are of other properties: one test of the ids' range sets them aside.
  const auto [lowest, highest] =
      std::minmax({properties.side[0], properties.side[1], properties.side[2], properties.side[3]});
  for (const css::Declaration* declaration : declarations) {
    // Other properties may have ids within the range, so the loop below still compares with each
    // side.
    if (declaration->propertyId() < lowest || declaration->propertyId() > highest) continue;
    for (std::size_t i = 0; i < kSideCount; ++i)
      if (declaration->propertyId() == properties.side[i]) last[i] = declaration;
  }
  return last;
}

const css::Measure& SideMeasureReader::read(std::string_view text) {
  for (std::size_t i = 0; i < count_; ++i)
    if (texts_[i] == text) return measures_[i];
  // Each different text takes a slot for good, so one reader has room for kSideCount of them.
  texts_[count_] = text;
  measures_[count_] = css::ParseMeasure(text);
  return measures_[count_++];
}

}  // namespace orv::import
