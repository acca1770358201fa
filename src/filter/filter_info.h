#pragma once
// The FilterInfo record that GetFilterInfo fills: at most 56 bytes, little-endian.
#include <cstddef>
#include <cstdint>

namespace orv::filterinfo {

constexpr std::size_t kMaxSize = 56;
enum Offset : std::size_t {
  kInfoSize = 0,
  kOldestVersion = 4,
  kNewestVersion = 8,
  kInfoFlags = 12,
  kInfoFormatCode = 22
};

// Constants whose meaning belongs to the host.
constexpr std::uint32_t kFlagsValue = 1;
constexpr std::uint16_t kFormatCodeValue = 47;

// Fills the caller's record: does nothing for a null or unreadable pointer, a declared size
// below 4, or a record that cannot be written for the declared size (at most 56).
void fill(void* info);

}  // namespace orv::filterinfo
