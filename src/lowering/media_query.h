#pragma once
// @media conditions, evaluated for print on an A4 portrait page.
#include "lowering/syntax/component_value.h"

namespace orv::lowering {

// True when the query list (an @media prelude) matches: an empty list matches, a query that
// does not read matches nothing.
bool mediaMatches(ComponentRange queryList);

}  // namespace orv::lowering
