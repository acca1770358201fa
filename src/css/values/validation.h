#pragma once
// The single gate through which a declaration enters a rule.
#include <optional>
#include <string_view>

#include "css/model/declaration.h"

namespace orv::css {

bool IsValidValue(PropertyId property, std::string_view value);
// Trims trailing white space from the value, validates, and appends at most one declaration.
void AddDeclaration(DeclarationList& declarations, PropertyId property, std::string_view value);
// AddDeclaration in two steps, for a value that several properties of one validation rule take:
// the value less its trailing white space when validation accepts it for the property, and the
// appending of a declaration with a value so accepted.
std::optional<std::string_view> acceptedValue(PropertyId property, std::string_view value);
void addAccepted(DeclarationList& declarations, PropertyId property, std::string_view accepted);

}  // namespace orv::css
