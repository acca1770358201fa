#pragma once
// The entry of the CSS reader. Each call keeps its own reader state, so parses may overlap.
#include "css/model/stylesheet.h"

namespace orv::css {

// 0 when the text was read (whatever it held), -1 when it is empty.
int ParseStyleSheet(const char* text, Stylesheet& stylesheet);

}  // namespace orv::css
