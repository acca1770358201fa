#pragma once
// One declaration's value as the filter's reader is to read it: CSS-wide keywords dropped,
// display values of later levels to their level-2 outer display, platform and emoji font
// families passed over, then units, math and colours lowered.
#include <string>
#include <string_view>

#include "lowering/syntax/component_value.h"
#include "lowering/values/lowering_context.h"

namespace orv::lowering {

enum class ValueChange { AsWritten, Lowered, Dropped };

// The value (white space trimmed, var() already replaced) of a declaration of the context's
// property; for Lowered, the new text is appended to out.
ValueChange lowerDeclarationValue(ComponentRange value, const LoweringContext& context, std::string& out);

// Whether a name's family in a font-family list is one a document cannot use.
bool isPassedOverFamily(std::string_view family);

}  // namespace orv::lowering
