#pragma once
// Numbers, percentages, lengths and angles of a value, with calc(), min(), max() and clamp()
// folded: what lowering a length and the components of a colour function read.
#include <cstdint>
#include <optional>
#include <string>

#include "lowering/syntax/component_value.h"
#include "lowering/values/lowering_context.h"

namespace orv::lowering {

enum class QuantityKind : std::uint8_t {
  Number,
  Percent,  // in percent
  Length,   // in points
  Em,       // in em, where the property keeps em
  Angle,    // in degrees
};

// The absolute unit every length a quantity was made of was written in; Mixed where they
// differ or came from a relative unit (rem, vw, ...), which lowering writes in points.
enum class LengthUnit : std::uint8_t { Pt, Px, Pc, In, Cm, Mm, Mixed };

struct Quantity {
  double value = 0;
  QuantityKind kind = QuantityKind::Number;
  LengthUnit unit = LengthUnit::Mixed;
};

// A Number, Percentage or Dimension token, or a math function over them; absent for any other
// value, for a unit lowering does not know, and for math whose terms do not reduce to one kind
// (or nest deeper than any real sheet, or overflow).
std::optional<Quantity> readQuantity(const ComponentValue& value, const LoweringContext& context);

// calc(), min(), max() and clamp(), in any case.
bool isMathFunction(const ComponentValue& value);

// Appends the quantity in the unit it is written in: a length in its common unit or points.
void appendQuantity(const Quantity& quantity, std::string& out);

}  // namespace orv::lowering
