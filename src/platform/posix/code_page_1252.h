#pragma once
// Windows code page 1252, exactly as the system converts it.
#include <cstdint>

namespace orv::platform::posix {

char16_t cp1252ToUnit(std::uint8_t byte);
// The byte for a UTF-16 unit, or -1 when the code page has no such character.
int cp1252FromUnit(char16_t unit);

}  // namespace orv::platform::posix
