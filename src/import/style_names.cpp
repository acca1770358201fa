#include "import/style_names.h"

#include <cstdint>
#include <cstring>

#include "import/wide_text.h"

namespace orv::import {
namespace {

constexpr std::size_t kMaxNameBytes = 0xFFFF;  // nameLength is a 16-bit field

constexpr std::size_t kChunk = 8;
constexpr std::uint64_t kHighBits = 0x8080808080808080;

// True when the units give each byte below 0x80 its own value, as code pages in use do.
bool keepsAscii(const std::array<char16_t, 256>& units) {
  for (std::size_t byte = 0; byte < 0x80; ++byte)
    if (units[byte] != byte) return false;
  return true;
}

}  // namespace

StyleNames::StyleNames()
    : oneToOneUnits_(oneToOneUnits()), keepsAscii_(oneToOneUnits_ && keepsAscii(*oneToOneUnits_)) {}

bool StyleNames::setStyleName(std::string_view name) {
  if (oneToOneUnits_) {
    wide_.resize(name.size() + 1);
    char16_t* const wide = wide_.data();
    std::size_t at = 0;
    // Names are nearly all ASCII, whose bytes are then their units: eight at a time, widened
    // in one step, until a chunk has a byte of 0x80 or more.
    if (keepsAscii_) {
      for (; at + kChunk <= name.size(); at += kChunk) {
        std::uint64_t chunk;
        std::memcpy(&chunk, name.data() + at, kChunk);
        if ((chunk & kHighBits) != 0) break;
        for (std::size_t i = 0; i < kChunk; ++i) wide[at + i] = static_cast<unsigned char>(name[at + i]);
      }
    }
    const std::array<char16_t, 256>& units = *oneToOneUnits_;
    for (; at < name.size(); ++at) wide[at] = units[static_cast<unsigned char>(name[at])];
    wide[name.size()] = u'\0';
  } else {
    ansiToUtf16(name, wide_);
    wide_.push_back(u'\0');
    hash_ = StartedNames::hashOf(wide_);
  }
  return 2 * wide_.size() <= kMaxNameBytes;
}

bool StyleNames::isDuplicateName() const { return !oneToOneUnits_ && started_.contains(wide_, hash_); }

void StyleNames::start() {
  if (!oneToOneUnits_) started_.insert(wide_, hash_);
}

}  // namespace orv::import
