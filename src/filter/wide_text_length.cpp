#include "filter/wide_text_length.h"

#include <cstdint>
#include <cstring>

#include "platform/platform.h"

namespace orv {
namespace {

// Readability is checked page by page, as far as the scan gets.
constexpr std::uintptr_t kPageSize = 4096;

}  // namespace

std::size_t wideUnitsBeforeZero(const unsigned char* text) {
  std::uintptr_t readableEnd = reinterpret_cast<std::uintptr_t>(text);
  for (std::size_t units = 0;; ++units) {
    const unsigned char* unit = text + 2 * units;
    const auto address = reinterpret_cast<std::uintptr_t>(unit);
    if (address + 2 > readableEnd) {
      // Protection has page granularity: the pages this unit touches are readable whole.
      const std::uintptr_t pageEnd = ((address + 1) / kPageSize + 1) * kPageSize;
      if (!platform::canRead(unit, pageEnd - address)) return 0;
      readableEnd = pageEnd;
    }
    std::uint16_t value;
    std::memcpy(&value, unit, 2);
    if (value == 0) return units;
  }
}

}  // namespace orv
