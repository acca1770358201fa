#pragma once
// The single gate through which a declaration enters a rule.
#include <string_view>

#include "css/model/declaration.h"

namespace orv::css {

bool IsValidValue(PropertyId property, std::string_view value);
// Looks the name up (ignoring case), trims trailing white space from the value, validates,
// and appends at most one declaration.
void AddDeclaration(DeclarationList& declarations, std::string_view name, std::string_view value);
// The same for a name already looked up.
void AddDeclaration(DeclarationList& declarations, PropertyId property, std::string_view value);

}  // namespace orv::css
