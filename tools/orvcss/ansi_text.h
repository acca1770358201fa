#pragma once
// The filter reads and writes 8-bit text in the ANSI code page. The tool converts that text
// with the same code page the filter uses (through the platform layer: the system's on
// Windows, the POSIX host layer's elsewhere).
#include <string>
#include <string_view>

namespace orvtool {

// 8-bit ANSI text as UTF-8.
std::string utf8FromAnsi(std::string_view bytes);
// UTF-16 as 8-bit ANSI text, a character the code page lacks becoming its default
// character, as the filter's own conversion makes it.
std::string ansiFromUtf16(std::u16string_view text);

}  // namespace orvtool
