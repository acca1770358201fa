#pragma once
// One declaration's value as the filter's reader is to read it: CSS-wide keywords dropped,
// display values of later levels to their level-2 outer display, platform and emoji font
// families passed over, then units, math and colours lowered.
#include <string>
#include <string_view>

#include "lowering/declaration_fate.h"
#include "lowering/syntax/component_value.h"
#include "lowering/values/lowering_context.h"

namespace orv::lowering {

// The value (white space trimmed, var() already replaced) of a declaration of the context's
// property: AsWritten, Lowered (the new text appended to out) or a fate that drops it.
DeclarationFate lowerDeclarationValue(ComponentRange value, const LoweringContext& context, std::string& out);

}  // namespace orv::lowering
