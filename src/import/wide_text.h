#pragma once
// 8-bit text in the ANSI code page to UTF-16, through the platform's conversion.
#include <string>
#include <string_view>

namespace orv::import {

// Replaces wide by the UTF-16 form of text, without a terminating zero unit; its storage is
// reused. Raises Failed when the platform refuses a conversion that cannot fail for
// well-formed arguments.
void ansiToUtf16(std::string_view text, std::u16string& wide);

}  // namespace orv::import
