#pragma once
// How far a caller's UTF-16 text runs, found without reading memory it cannot read.
#include <cstddef>

namespace orv {

// The 16-bit units before the terminating zero unit, or 0 when memory becomes unreadable
// before it. Reads through memcpy, so the text need not be aligned.
std::size_t wideUnitsBeforeZero(const unsigned char* text);

}  // namespace orv
