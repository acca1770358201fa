#pragma once
// The lowering stage: CSS text as style sheets are written today, to CSS text that the
// filter's reader reads as the stage means it, for a printed A4 portrait page.
#include <string>
#include <string_view>

namespace orv::lowering {

// How bytes of 0x80 and above are read, and how decoded escapes are written.
enum class TextEncoding { Ansi, Utf8 };

std::string lowerStyleSheet(std::string_view css, TextEncoding encoding);

}  // namespace orv::lowering
