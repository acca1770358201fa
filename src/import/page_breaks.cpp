/*
 * Writes page-break-before and page-break-after as one keyword item each, both through the same
 * code table.
 */
#include <array>

#include "import/conversions.h"

namespace orv::import {
namespace {

constexpr std::array<KeywordCode, 5> kPageBreakCodes{{
    {css::val::kRight, 33},
    {css::val::kLeft, 34},
    {css::val::kAlways, 35},
    {css::val::kAvoid, 36},
    {css::val::kAuto, 37},
}};

constexpr PropertySet kPageBreakProperties{css::prop::kPageBreakBefore, css::prop::kPageBreakAfter};

}  // namespace

// convertBreakBits reads these properties as well: page-break-after: avoid has code 36 here and
// sets kKeepWithNext there.
void convertPageBreaks(StyleConversion& conversion) {
  const auto guard = conversion.guard(kPageBreakProperties);
  if (!guard) return;
  conversion.appendKeywordItem(record::item::kPageBreakBefore, css::prop::kPageBreakBefore, kPageBreakCodes);
  conversion.appendKeywordItem(record::item::kPageBreakAfter, css::prop::kPageBreakAfter, kPageBreakCodes);
}

}  // namespace orv::import
