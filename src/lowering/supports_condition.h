#pragma once
// @supports conditions: a declaration is supported when it survives lowering and the
// filter's validation; selector() is supported; anything else is not.
#include <functional>

#include "lowering/syntax/component_value.h"
#include "lowering/syntax/parser.h"

namespace orv::lowering {

// Whether one declaration, as the stage would lower it, reaches the filter's records.
using DeclarationTest = std::function<bool(const Declaration&)>;

bool supportsMatches(ComponentRange condition, const DeclarationTest& supported);

}  // namespace orv::lowering
