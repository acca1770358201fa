#pragma once
// 8-bit text in the ANSI code page to UTF-16, through the platform's conversion.
#include <string>
#include <string_view>

namespace orv::import {

// The UTF-16 form of text, without a terminating zero unit. Raises Failed when the
// platform refuses a conversion that cannot fail for well-formed arguments.
std::u16string ansiToUtf16(std::string_view text);

}  // namespace orv::import
