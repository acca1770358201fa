#pragma once
// Conversions for ANSI code pages other than 1252, through the C library's iconv. Characters
// the target lacks, and malformed input, become '?', as the system's default character.
#include <optional>
#include <string>

namespace orv::platform::posix {

// The iconv name of a Windows code page number.
std::string iconvName(unsigned codePage);
bool iconvKnows(unsigned codePage);

// Nothing when iconv cannot convert with the code page at all.
std::optional<std::string> iconvWideToAnsi(unsigned codePage, const char16_t* source, std::size_t units);
std::optional<std::u16string> iconvAnsiToWide(unsigned codePage, const char* source, std::size_t bytes);

}  // namespace orv::platform::posix
