#pragma once
// 8-bit text in the ANSI code page to UTF-16, through the platform's conversion.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace orv::import {

// Replaces wide by the UTF-16 form of text, without a terminating zero unit; its storage is
// reused. Raises Failed when the platform refuses a conversion that cannot fail for
// well-formed arguments.
void ansiToUtf16(std::string_view text, std::u16string& wide);

// The unit of each byte when the ANSI code page is a single-byte one whose bytes all convert
// to units of their own: a text then converts byte by byte, and two different texts never
// convert alike. None for any other code page (a double-byte one, UTF-8).
std::optional<std::array<char16_t, 256>> oneToOneUnits();

// True when the units give each byte below 0x80 its own value, as code pages in use do.
bool keepsAscii(const std::array<char16_t, 256>& units);

}  // namespace orv::import
