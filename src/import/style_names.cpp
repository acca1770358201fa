#include "import/style_names.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "import/wide_text.h"

namespace orv::import {
namespace {

// Names are written as the little-endian units of the host's records.
static_assert(std::endian::native == std::endian::little);

constexpr std::size_t kMaxNameBytes = 0xFFFF;  // nameLength is a 16-bit field

// Four ASCII bytes as their little-endian UTF-16 units: each byte followed by a zero byte.
std::uint64_t widenFour(std::uint64_t bytes) {
  bytes = (bytes | (bytes << 16)) & 0x0000FFFF0000FFFF;
  return (bytes | (bytes << 8)) & 0x00FF00FF00FF00FF;
}

// Widens the ASCII text in chunks of eight bytes, the last of them ending with the text
// (taking again some bytes widened already), into little-endian units at wide. Stops at the
// end, or where a chunk has a byte of 0x80 or more; returns how far it got.
std::size_t widenAscii(std::string_view text, std::uint8_t* wide) {
  constexpr std::size_t kChunk = 8;
  constexpr std::uint64_t kHighBits = 0x8080808080808080;
  if (text.size() < kChunk) return 0;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t chunkAt = std::min(at, text.size() - kChunk);
    std::uint64_t chunk;
    std::memcpy(&chunk, text.data() + chunkAt, kChunk);
    if ((chunk & kHighBits) != 0) break;
    const std::uint64_t units[2] = {widenFour(chunk & 0xFFFFFFFF), widenFour(chunk >> 32)};
    std::memcpy(wide + 2 * chunkAt, units, sizeof units);
    at = chunkAt + kChunk;
  }
  return at;
}

}  // namespace

StyleNames::StyleNames()
    : oneToOneUnits_(oneToOneUnits()), keepsAscii_(oneToOneUnits_ && keepsAscii(*oneToOneUnits_)) {}

bool StyleNames::setStyleName(std::string_view name) {
  name_ = name;
  if (oneToOneUnits_) {
    nameBytes_ = 2 * (name.size() + 1);
  } else {
    ansiToUtf16(name, wide_);
    wide_.push_back(u'\0');
    hash_ = StartedNames::hashOf(wide_);
    nameBytes_ = 2 * wide_.size();
  }
  return nameBytes_ <= kMaxNameBytes;
}

bool StyleNames::isDuplicateName() const { return !oneToOneUnits_ && started_.contains(wide_, hash_); }

void StyleNames::writeName(MutableByteView place) {
  std::uint8_t* const wide = place.slice(0, nameBytes_).data();
  if (!oneToOneUnits_) {
    std::memcpy(wide, wide_.data(), nameBytes_);
    started_.insert(wide_, hash_);
    return;
  }
  // Names are nearly all ASCII, whose bytes are then their units.
  std::size_t at = keepsAscii_ ? widenAscii(name_, wide) : 0;
  const std::array<char16_t, 256>& units = *oneToOneUnits_;
  for (; at < name_.size(); ++at) {
    const char16_t unit = units[static_cast<unsigned char>(name_[at])];
    std::memcpy(wide + 2 * at, &unit, 2);
  }
  std::memset(wide + 2 * name_.size(), 0, 2);
}

}  // namespace orv::import
