#pragma once
// A style sheet whose records are mostly attribute items, for the tests of the record block's
// growth: its records take far more than their headers and names.
#include <string>

namespace orvtest {

// `count` rules on distinct short selectors, each with nearly every property that makes an item.
std::string itemRichRules(int count);

}  // namespace orvtest
