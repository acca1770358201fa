#include "platform/posix/code_page_1252.h"

namespace orv::platform::posix {

int cp1252FromUnit(char16_t unit) {
  if (unit < 0x100 && !inCp1252HighControls(unit)) return unit;
  for (unsigned i = 0; i < kCp1252HighControls.size(); ++i) {
    if (kCp1252HighControls[i] == unit) return static_cast<int>(0x80 + i);
  }
  return -1;
}

}  // namespace orv::platform::posix
