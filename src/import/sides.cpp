#include "import/sides.h"

namespace orv::import {

std::array<const css::Declaration*, kSideCount> lastPerSide(const css::DeclarationRefs& declarations,
                                                            const SideProperties& properties) {
  std::array<const css::Declaration*, kSideCount> last{};
  for (const css::Declaration* declaration : declarations) {
    if (declaration->propertyId() == properties.all) last.fill(declaration);
    for (std::size_t i = 0; i < kSideCount; ++i)
      if (declaration->propertyId() == properties.side[i]) last[i] = declaration;
  }
  return last;
}

const css::Measure& SideMeasureReader::read(std::string_view text) {
  for (std::size_t i = 0; i < count_; ++i)
    if (texts_[i] == text) return measures_[i];
  texts_[count_] = text;
  measures_[count_] = css::ParseMeasure(text);
  return measures_[count_++];
}

}  // namespace orv::import
