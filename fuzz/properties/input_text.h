#pragma once
// How the fuzz targets read their input as text.
#include <string>
#include <string_view>

#include "hostformat/bytes.h"

namespace orvfuzz {

// The bytes up to the first zero byte: what a host hands over as zero-terminated text.
inline std::string_view textOf(orv::ByteView input) {
  if (input.size() == 0) return {};
  const std::string_view bytes(reinterpret_cast<const char*>(input.data()), input.size());
  return bytes.substr(0, bytes.find('\0'));
}

// Text that begins with a byte-order mark is UTF-16 to the filter, which reads it up to a
// zero unit; a host's 8-bit text has only a zero byte at its end. The text handed over is
// therefore followed by zero bytes enough to end it either way.
inline std::string handedOver(std::string_view text) {
  std::string handed;
  handed.reserve(text.size() + 2);
  handed.append(text).append(2, '\0');
  return handed;
}

inline bool beginsWithMark(std::string_view text) {
  return text.size() >= 2 && ((text[0] == '\xFF' && text[1] == '\xFE') || (text[0] == '\xFE' && text[1] == '\xFF'));
}

inline constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// The input as UTF-16LE code units up to the first zero unit; an odd last byte is dropped.
inline std::u16string unitsOf(orv::ByteView input) {
  std::u16string units;
  for (std::size_t at = 0; at + 1 < input.size(); at += 2) {
    const auto unit = static_cast<char16_t>(input.u16(at));
    if (unit == 0) break;
    units.push_back(unit);
  }
  return units;
}

}  // namespace orvfuzz
