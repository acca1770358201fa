#pragma once
// Windows code page 1252, exactly as the system converts it.
#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/byte_class.h"

namespace orv::platform::posix {

// Bytes 0x80-0x9F; the rest of the code page is Latin-1. The five bytes the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) convert to the C1 controls of the same value, in
// both directions, as the system's table does.
inline constexpr std::array<char16_t, 32> kCp1252HighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 0x98
};

// The bytes of kCp1252HighControls, the only ones whose units differ from their values.
using Cp1252HighControls = ByteClass<ByteRange<0x80, 0x9F>>;

// For a value below 0x100.
constexpr bool inCp1252HighControls(unsigned value) { return Cp1252HighControls::contains(static_cast<char>(value)); }

// The unit of every byte, as names and texts are converted byte by byte through it.
inline constexpr std::array<char16_t, 256> kCp1252Units = [] {
  std::array<char16_t, 256> units{};
  for (unsigned byte = 0; byte < units.size(); ++byte)
    units[byte] = inCp1252HighControls(byte) ? kCp1252HighControls[byte - 0x80u] : static_cast<char16_t>(byte);
  return units;
}();

constexpr char16_t cp1252ToUnit(std::uint8_t byte) { return kCp1252Units[byte]; }
// The units of count bytes.
void cp1252ToUnits(const char* bytes, std::size_t count, char16_t* units);

// The byte of each unit of kCp1252HighControls, found in one step: by the unit's block of 256
// units (those units lie in five blocks), then its place in the block. Zero stands for "not
// one of them", as none of them has byte 0.
class Cp1252HighControlBytes {
 public:
  constexpr Cp1252HighControlBytes() {
    for (std::size_t i = 0; i < kCp1252HighControls.size(); ++i) {
      const unsigned unit = kCp1252HighControls[i];
      std::uint8_t& block = blockOf_[unit >> 8];
      if (block == 0) block = ++blocks_;
      bytes_[block][unit & 0xFF] = static_cast<std::uint8_t>(0x80 + i);
    }
  }
  // The byte, or 0.
  constexpr std::uint8_t byteOf(char16_t unit) const {
    const unsigned value = unit;
    return bytes_[blockOf_[value >> 8]][value & 0xFF];
  }

 private:
  static constexpr std::size_t kBlocks = 5;
  std::array<std::uint8_t, 256> blockOf_{};  // 0: a block without such a unit
  std::array<std::array<std::uint8_t, 256>, kBlocks + 1> bytes_{};
  std::uint8_t blocks_ = 0;
};
inline constexpr Cp1252HighControlBytes kCp1252HighControlBytes;

// The byte for a UTF-16 unit, or -1 when the code page has no such character.
constexpr int cp1252FromUnit(char16_t unit) {
  if (unit < 0x100 && !inCp1252HighControls(unit)) return unit;
  const std::uint8_t byte = kCp1252HighControlBytes.byteOf(unit);
  return byte == 0 ? -1 : byte;
}

}  // namespace orv::platform::posix
