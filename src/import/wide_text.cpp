#include "import/wide_text.h"

#include <bitset>
#include <limits>

#include "hostformat/filter_error.h"
#include "platform/platform.h"

namespace orv::import {

void ansiToUtf16(std::string_view text, std::u16string& wide) {
  wide.clear();
  // The platform conversion fails on an empty input instead of giving nothing.
  if (text.empty()) return;
  if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) raise(FilterError::Failed);
  const int bytes = static_cast<int>(text.size());
  // No code page makes more units than bytes, so one call usually does; the size query
  // covers one that would.
  wide.resize(text.size());
  int units = platform::ansiToWide(text.data(), bytes, wide.data(), bytes);
  if (units <= 0) {
    units = platform::ansiToWide(text.data(), bytes, nullptr, 0);
    if (units <= 0) raise(FilterError::Failed);
    wide.resize(static_cast<std::size_t>(units));
    if (platform::ansiToWide(text.data(), bytes, wide.data(), units) != units) raise(FilterError::Failed);
  }
  wide.resize(static_cast<std::size_t>(units));
}

std::optional<std::array<char16_t, 256>> oneToOneUnits() {
  // Bytes 1 to 255 in one conversion: a double-byte code page joins lead bytes with the bytes
  // after them and gives fewer units; one that cannot convert some byte gives the same
  // replacement for several.
  std::array<char, 255> bytes;
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i + 1);
  std::array<char16_t, 256> units{};
  const int count = static_cast<int>(bytes.size());
  if (platform::ansiToWide(bytes.data(), count, units.data() + 1, count) != count) return std::nullopt;
  std::bitset<65536> seen;
  for (const char16_t unit : units) {
    if (seen.test(unit)) return std::nullopt;
    seen.set(unit);
  }
  return units;
}

}  // namespace orv::import
