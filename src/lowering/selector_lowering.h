#pragma once
// The selectors of a rule as the filter's reader is to read them: one text per selector, with
// white space collapsed, escapes decoded, :is() and :where() lists expanded into one selector
// per choice, and a nested rule's selectors joined to those of the rule around it.
#include <string>
#include <vector>

#include "lowering/syntax/component_value.h"
#include "lowering/syntax/tokenizer.h"

namespace orv::lowering {

// More selectors than this from one selector are not expanded: it is kept as written.
inline constexpr std::size_t kMaxExpandedSelectors = 64;

// The most text the selectors of one nested rule may make when joined to their parents.
inline constexpr std::size_t kMaxNestedSelectorBytes = 16 * 1024;

// parents: the selectors of the enclosing style rule, empty at the top level.
// encoding: how decoded escapes are written.
std::vector<std::string> lowerSelectors(ComponentRange prelude, const std::vector<std::string>& parents,
                                        TextEncoding encoding);

}  // namespace orv::lowering
