#include "import/wide_text.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>

#include "hostformat/filter_error.h"
#include "platform/platform.h"

namespace orv::import {

void ansiToUtf16(std::string_view text, std::u16string& wide) {
  wide.clear();
  // The platform conversion fails on an empty input instead of giving nothing.
  if (text.empty()) return;
  // untestable: a text of 2 GB, beyond any test
  if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) raise(FilterError::Failed);
  const int bytes = static_cast<int>(text.size());
  // No code page makes more units than bytes, so one call usually does; the size query
  // covers one that would.
  wide.resize(text.size());
  int units = platform::ansiToWide(text.data(), bytes, wide.data(), bytes);
  // untestable: no code page at hand makes more units than bytes, so the tests never go this way
  if (units <= 0) {
    units = platform::ansiToWide(text.data(), bytes, nullptr, 0);
    // untestable: inside the way above, which no test goes
    if (units <= 0) raise(FilterError::Failed);
    wide.resize(static_cast<std::size_t>(units));
    // untestable: inside the way above, which no test goes
    if (platform::ansiToWide(text.data(), bytes, wide.data(), units) != units) raise(FilterError::Failed);
  }
  wide.resize(static_cast<std::size_t>(units));
}

namespace {

// True when no two units are alike. Code pages in use give bytes below 0x80 their own values,
// which are then distinct, so only the others are looked at: units below 0x800 (the alphabets
// of single-byte code pages) in a bit set, the few others (punctuation, signs) in a small
// open-addressing set. A set with a place for every possible unit would cost more to clear
// than the whole test.
bool allDistinct(const std::array<char16_t, 256>& units) {
  constexpr std::size_t kAscii = 0x80;
  constexpr char16_t kDirect = 0x800;
  constexpr std::size_t kSlots = 512;  // a power of two, at most half full
  constexpr char16_t kFree = 0;        // the unit of byte 0, so it stands for that one
  static_assert(std::bit_width(kSlots - 1) == 32 - 23);
  const bool asciiKept = keepsAscii(units);
  std::array<std::uint64_t, kDirect / 64> direct{};
  std::array<char16_t, kSlots> others{};
  const auto slotOf = [](char16_t unit) { return (std::uint32_t{unit} * 0x9E3779B1u) >> 23; };
  for (std::size_t byte = asciiKept ? kAscii : 1; byte < units.size(); ++byte) {
    const char16_t unit = units[byte];
    // untestable: no code page at hand gives U+0000 to a byte but 0, nor a unit below 0x80 to one above
    if (unit == kFree || (asciiKept && unit < kAscii)) return false;
    if (unit < kDirect) {
      std::uint64_t& word = direct[unit / 64];
      const std::uint64_t bit = std::uint64_t{1} << (unit % 64);
      if ((word & bit) != 0) return false;
      word |= bit;
      continue;
    }
    std::size_t at = slotOf(unit);
    // untestable: no code page at hand puts two of its signs beyond U+0800 in one slot
    for (; others[at] != kFree; at = (at + 1) & (kSlots - 1))
      if (others[at] == unit) return false;  // untestable: nor gives two bytes one unit
    others[at] = unit;
  }
  return units[0] == kFree;
}

}  // namespace

bool keepsAscii(const std::array<char16_t, 256>& units) {
  static constexpr std::array<char16_t, 0x80> kAsciiUnits = [] {
    std::array<char16_t, 0x80> ascii{};
    for (std::size_t byte = 0; byte < ascii.size(); ++byte) ascii[byte] = static_cast<char16_t>(byte);
    return ascii;
  }();
  return std::memcmp(units.data(), kAsciiUnits.data(), sizeof kAsciiUnits) == 0;
}

namespace {

std::optional<std::array<char16_t, 256>> unitsOfEveryByte() {
  // Bytes 1 to 255 in one conversion: a double-byte code page joins lead bytes with the bytes
  // after them and gives fewer units; one that cannot convert some byte gives the same
  // replacement for several.
  std::array<char, 255> bytes;
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i + 1);
  std::array<char16_t, 256> units{};
  const int count = static_cast<int>(bytes.size());
  if (platform::ansiToWide(bytes.data(), count, units.data() + 1, count) != count) return std::nullopt;
  if (!allDistinct(units)) return std::nullopt;
  return units;
}

}  // namespace

std::optional<std::array<char16_t, 256>> oneToOneUnits() {
  // Every import asks, and a code page's table never changes: each thread keeps the answers for
  // the two code pages it last asked in (a host may go back and forth between two), each taken
  // only when the code page stayed the same throughout.
  struct Known {
    unsigned codePage = 0;  // no code page has the number 0
    std::optional<std::array<char16_t, 256>> units;
  };
  thread_local std::array<Known, 2> known;
  const unsigned codePage = platform::currentAnsiCodePage();
  for (const Known& each : known) {
    // untestable: no code page has the number 0; the test keeps a slot not yet filled from matching
    if (codePage != 0 && each.codePage == codePage) return each.units;
  }
  std::optional<std::array<char16_t, 256>> units = unitsOfEveryByte();
  // untestable: false only when another thread sets the code page while the table is made
  if (platform::currentAnsiCodePage() == codePage) {
    known[1] = known[0];
    known[0] = {codePage, units};
  }
  return units;
}

}  // namespace orv::import
