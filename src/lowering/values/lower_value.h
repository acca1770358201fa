#pragma once
// Lowering a declaration's value to the forms the filter's reader reads: rem, em where the
// filter does not store em, ex, ch, vw, vh, vmin and vmax to points (or em where it stays);
// calc(), min(), max() and clamp() folded to one value; the colours of CSS Color 4 that the
// reader lacks to #rrggbb or comma rgba(). Everything else in the value is kept as written.
#include <cstdint>
#include <optional>
#include <string>

#include "lowering/syntax/component_value.h"
#include "lowering/values/lowering_context.h"

namespace orv::lowering {

enum class LowerStatus : std::uint8_t {
  Unchanged,  // nothing to lower: the value's source text stands as it is
  Lowered,    // the lowered text was written
  Drop,       // the value cannot be lowered (math over units that do not reduce to one, a
              // currentColor without a colour, a colour function that does not read): the
              // declaration is dropped
};

// Lowers the value (a declaration's value range, white space trimmed). For Lowered, appends
// the whole lowered value text to out; for Unchanged and Drop, out is left as it was.
LowerStatus lowerValue(ComponentRange value, const LoweringContext& context, std::string& out);

// A length, alone or as calc() and its kin, in points: em, ex and ch from the context's font
// sizes (own, else root), rem from the root, vw and friends from the page. Absent for anything
// that is not one length (a percentage, a number, a keyword, math that does not reduce).
// Serves media query lengths.
std::optional<double> lengthInPoints(ComponentRange value, const LoweringContext& context);
// The same for a length that does not depend on the element's own font: absent where em, ex
// or ch take part. Serves a rule's own font size, which counts only where it is absolute.
std::optional<double> absoluteLengthInPoints(ComponentRange value, const LoweringContext& context);

// The colour of one component value (a keyword, a hash, a colour function, transparent) in the
// forms the filter reads, appended to out; false (out as it was) for a value that is no colour,
// does not read, or is currentColor (which has no colour of its own).
bool lowerColor(const ComponentValue& value, const LoweringContext& context, std::string& out);

// Appends a number the way the filter's reader reads it: no exponent, at most four decimals,
// no trailing zeros, no "-0".
void appendNumber(double number, std::string& out);

}  // namespace orv::lowering
