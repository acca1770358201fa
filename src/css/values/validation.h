#pragma once
// The single gate through which a declaration enters a rule.
#include <string_view>

#include "css/model/declaration.h"

namespace orv::css {

bool IsValidValue(PropertyId property, std::string_view value);
// Trims trailing white space from the value, validates, and appends at most one declaration.
void AddDeclaration(DeclarationList& declarations, PropertyId property, std::string_view value);

}  // namespace orv::css
