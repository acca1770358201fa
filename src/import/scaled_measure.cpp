/*
 * Turns a CSS measure into a unit code and whole amount by unit, so 1.25em gives 125 in hundredths
 * of an em.
 */
#include "import/scaled_measure.h"

#include "css/values/measure.h"
#include "import/number_text.h"

namespace orv::import {

std::optional<ScaledMeasure> scaleMeasure(const css::Measure& measure) {
  if (measure.unit == css::MeasureUnit::Em)
    return ScaledMeasure{record::item::kHundredthsOfEm, css::truncateToInt(measure.value * 100)};
  if (measure.unit == css::MeasureUnit::Percent)
    return ScaledMeasure{record::item::kPercent, css::truncateToInt(measure.value)};
  if (css::isLengthUnit(measure.unit))
    return ScaledMeasure{record::item::kTwips, css::MeasureToTwips(measure.value, measure.unit)};
  // Callers must test the result, since an unsupported unit yields no amount at all.
  return std::nullopt;
}

}  // namespace orv::import
