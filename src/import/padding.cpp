/*
 * Reduces the padding declarations to one number of twips for each side. A side that is missing,
 * empty or not a length counts as -1, which leaves 0 free for an explicit zero padding.
 */
#include "import/padding.h"

#include "css/values/measure.h"

namespace orv::import {
namespace {

constexpr SideProperties kPaddingProperties = sidePropertiesOf(css::kPaddingProperties);

int paddingTwips(const css::Declaration* declaration, SideMeasureReader& reader) {
  if (declaration == nullptr || declaration->value().empty()) return -1;
  const css::Measure& measure = reader.read(declaration->value());
  return css::isLengthUnit(measure.unit) ? css::MeasureToTwips(measure.value, measure.unit) : -1;
}

}  // namespace

Padding collectPadding(const css::DeclarationRefs& declarations) {
  Padding padding;
  const auto last = lastPerSide(declarations, kPaddingProperties);
  if (noSide(last)) return padding;
  SideMeasureReader reader;
  for (std::size_t i = 0; i < kSideCount; ++i) {
    // Only the side's last declaration is looked at: 10pt gives 200, and a last value that is no
    // length gives -1 whatever came before.
    padding.twips[i] = paddingTwips(last[i], reader);
    if (padding.twips[i] != -1) padding.anySide = true;
  }
  return padding;
}

}  // namespace orv::import
