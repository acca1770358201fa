#pragma once
// Reading the colours of CSS Color 4 into sRGB: keywords, hashes, rgb()/rgba(), hsl()/hsla(),
// hwb(), lab(), lch(), oklab(), oklch(); and writing a colour in the forms the filter reads.
#include <optional>
#include <string>

#include "lowering/syntax/component_value.h"
#include "lowering/values/lowering_context.h"

namespace orv::lowering {

// sRGB channels and alpha from 0 to 1; colours outside sRGB are clipped channel by channel.
struct Rgba {
  double red = 0;
  double green = 0;
  double blue = 0;
  double alpha = 1;
};

// The colour a value reads as; absent for a value that is no colour, does not read, or is
// currentColor (which only the rule knows). The context serves calc() in components.
std::optional<Rgba> readColor(const ComponentValue& value, const LoweringContext& context);

bool isCurrentColor(const ComponentValue& value);

// A colour function or hash whose text the filter reads as CSS means it, so it stays as it is:
// lower-case rgb() with three and rgba() with four components, the first three plain integers
// or plain integer percentages; and #rgb and #rrggbb.
bool readsAsWritten(const ComponentValue& value);

// "#rrggbb" for an opaque colour, else "rgba(r,g,b,a)".
void appendColor(const Rgba& color, std::string& out);

}  // namespace orv::lowering
