/*
 * Builds a style sheet by repeating one property-heavy rule, with the loop index as both selector
 * suffix and z-index; a count of zero or less gives an empty string.
 */
#include "item_rich_rules.h"

namespace orvtest {

std::string itemRichRules(int count) {
  std::string css;
  for (int i = 0; i < count; ++i) {
    css += "r" + std::to_string(i) +
           " { margin: 1pt 2pt; width: 50%; height: 2em; position: absolute; top: 1pt; right: 2pt; bottom: 3pt; "
           "left: 4pt; float: left; white-space: pre; page-break-before: always; page-break-after: avoid; z-index: " +
           std::to_string(i) + "; opacity: 0.5; text-indent: 1em; font-size: 120%; color: rgba(1, 2, 3, 0.5) }\n";
  }
  return css;
}

}  // namespace orvtest
