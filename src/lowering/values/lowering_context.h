#pragma once
// What lowering a value needs to know of the rule it stands in.
#include <optional>
#include <string_view>

#include "css/model/vocabulary.h"

namespace orv::lowering {

// The page lengths are lowered against: A4 portrait at 96 pixels per inch.
inline constexpr double kPageWidthPx = 210.0 / 25.4 * 96.0;
inline constexpr double kPageHeightPx = 297.0 / 25.4 * 96.0;
inline constexpr double kDefaultRootFontSizePt = 12.0;

struct LoweringContext {
  // The root font size, what rem stands for.
  double rootFontSizePt = kDefaultRootFontSizePt;
  // The rule's own font size where it is absolute (points, pixels, rem); em, ex and ch stand
  // for it where em is lowered, and for the root size without it.
  std::optional<double> ownFontSizePt;
  // The property whose value is lowered (css::kNoProperty for one outside the vocabulary): it
  // decides whether em stays.
  css::PropertyId property = css::kNoProperty;
  // The rule's own colour, already lowered, for currentColor; empty where the rule has none.
  std::string_view currentColor;
};

// The filter stores em itself for these properties, so their em lengths are left as they are.
bool keepsEm(css::PropertyId property);

}  // namespace orv::lowering
