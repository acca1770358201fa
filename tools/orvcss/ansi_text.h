#pragma once
// The filter reads and writes 8-bit text in the ANSI code page. The tool converts that text
// as the filter does, through the host (the system's code page on Windows, the one the
// library's POSIX host layer is set to elsewhere).
#include <string>
#include <string_view>

#include "orvcss/host.h"

namespace orvtool {

// The host whose conversions the functions below use; set once, before any is called.
void convertTextWith(const Host& host);

// 8-bit ANSI text as UTF-8.
std::string utf8FromAnsi(std::string_view bytes);
// UTF-16 as 8-bit ANSI text, a character the code page lacks becoming its default
// character, as the filter's own conversion makes it.
std::string ansiFromUtf16(std::u16string_view text);

}  // namespace orvtool
