#pragma once
// The entry of the CSS reader. Each call keeps its own reader state, so parses may overlap.
#include <string_view>

#include "css/model/stylesheet.h"
#include "css/reader/reader_observer.h"

namespace orv::css {

// 0 when the text was read (whatever it held), -1 when it is empty. The text is what lies
// before its terminating zero byte.
// An observer is told what the reader met and made of it as it reads.
int ParseStyleSheet(std::string_view text, Stylesheet& stylesheet, ReaderObserver* observer = nullptr);

}  // namespace orv::css
