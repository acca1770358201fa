#pragma once
// UTF-8 to UTF-16 as the system's conversion does it (see utf8ToWide in platform/platform.h).
#include <cstddef>

namespace orv::platform::posix {

// Writes the units of count bytes to `units`, which has room for count units (no sequence
// gives more units than it has bytes), and returns how many there are.
std::size_t utf8ToUnits(const char* bytes, std::size_t count, char16_t* units);

}  // namespace orv::platform::posix
