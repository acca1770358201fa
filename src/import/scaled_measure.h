#pragma once
// A length, em or percentage value as the host's items carry it: a unit code and a 32-bit
// amount in that unit.
#include <cstdint>
#include <optional>

#include "css/values/measure.h"
#include "hostformat/style_record.h"

namespace orv::import {

struct ScaledMeasure {
  std::uint32_t unit = record::item::kTwips;
  std::int32_t amount = 0;
};

// Em as hundredths of the font size, Percent as whole percent, a length unit as twips;
// nothing for any other unit.
std::optional<ScaledMeasure> scaleMeasure(const css::Measure& measure);

}  // namespace orv::import
