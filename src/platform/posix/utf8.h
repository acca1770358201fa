#pragma once
// UTF-8 to UTF-16 as the system's conversion does it (see utf8ToWide in platform/platform.h).
#include <cstddef>
#include <string>

namespace orv::platform::posix {

std::u16string utf8ToUnits(const char* bytes, std::size_t count);

}  // namespace orv::platform::posix
