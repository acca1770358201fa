#pragma once
// Component values back to CSS text, for the tests that read a parse back. The source views
// give a value as written; these write it in the plain form that CSS Syntax serializes:
// escapes only where a name or string needs them, comments left out, and an empty comment
// between two tokens that would otherwise read as one.
#include <string>

#include "lowering/syntax/component_value.h"

namespace orv::lowering {

// Appends the values, and the descendants of each, to out.
void serialize(ComponentRange values, std::string& out);
// Appends one token, as it stands alone.
void serializeToken(const Token& token, std::string& out);
// Appends a name (an identifier's, a function's, a hash's) escaped where it must be.
void serializeIdentifier(std::string_view name, std::string& out);
// Appends a string in double quotes, escaped where it must be.
void serializeString(std::string_view text, std::string& out);

}  // namespace orv::lowering
