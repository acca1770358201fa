#include "platform/posix/code_page_1252.h"

#include <array>

namespace orv::platform::posix {
namespace {

// Bytes 0x80-0x9F; the rest of the code page is Latin-1. The five bytes the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) convert to the C1 controls of the same value, in
// both directions, as the system's table does.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 0x98
};

bool inHighControls(unsigned value) { return value >= 0x80 && value <= 0x9F; }

}  // namespace

char16_t cp1252ToUnit(std::uint8_t byte) {
  return inHighControls(byte) ? kHighControls[byte - 0x80u] : static_cast<char16_t>(byte);
}

int cp1252FromUnit(char16_t unit) {
  if (unit < 0x100 && !inHighControls(unit)) return unit;
  for (unsigned i = 0; i < kHighControls.size(); ++i) {
    if (kHighControls[i] == unit) return static_cast<int>(0x80 + i);
  }
  return -1;
}

}  // namespace orv::platform::posix
