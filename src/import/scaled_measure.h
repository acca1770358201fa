#pragma once
// A length, em or percentage value as the host's items carry it: a unit code and a 32-bit
// amount in that unit.
#include <cstdint>
#include <optional>

#include "css/values/measure.h"

namespace orv::import {

namespace itemunit {
enum : std::uint32_t { kEmHundredths = 1, kTwips = 4, kPercent = 5 };
}

struct ScaledMeasure {
  std::uint32_t unit = itemunit::kTwips;
  std::int32_t amount = 0;
};

// Em as hundredths of the font size, Percent as whole percent, a length unit as twips;
// nothing for any other unit.
std::optional<ScaledMeasure> scaleMeasure(const css::Measure& measure);

}  // namespace orv::import
