#pragma once
// What the "display" value makes of a style: its kind, its display item, whether it is
// table-like, and whether anything else of it is converted.
#include <cstdint>
#include <optional>

#include "css/model/stylesheet.h"
#include "import/property_set.h"

namespace orv::import {

struct DisplayChoice {
  std::optional<std::uint32_t> code;  // the display item's value; no item without one
  std::uint16_t styleKind = 0;
  bool tableDisplay = false;
  bool convertFurther = false;
};

// Without a "display" keyword, a style with borders, padding or a vertical alignment is
// taken for a table cell. Declared holds at least every property the style has a value for.
DisplayChoice chooseDisplay(const css::ResolvedStyle& style, const PropertySet& declared);

}  // namespace orv::import
