#include "lowering/lower_style_sheet.h"

namespace orv::lowering {

std::string lowerStyleSheet(std::string_view css, TextEncoding) { return std::string(css); }

}  // namespace orv::lowering
