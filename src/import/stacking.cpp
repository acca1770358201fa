/*
 * Appends the z-index as a 32-bit integer item and the opacity as a one-byte item, leaving out
 * either one whose merged value is empty.
 */
#include "import/conversions.h"
#include "import/number_text.h"

namespace orv::import {

void convertStacking(StyleConversion& conversion) {
  if (const std::string_view zIndex = conversion.value(css::prop::kZIndex); !zIndex.empty())
    conversion.appendIntItem(record::item::kZIndex, 0, readLeadingInteger(zIndex));
  if (const std::string_view opacity = conversion.value(css::prop::kOpacity); !opacity.empty())
    conversion.appendByteItem(record::item::kOpacity, fractionToByte(opacity));
}

}  // namespace orv::import
