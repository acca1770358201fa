#pragma once
// A perfect hash over a fixed set of keywords, found while the program is compiled: a key made
// of a few bytes of each keyword, times a multiplier chosen so that no two keywords share a
// slot. A lookup is one multiplication, one table read and one comparison, without branches on
// the length or a call.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

namespace orv::css {

// Whether two texts of one length from 2 to 24 bytes are equal, by a few overlapping loads.
inline bool SameShortText(const char* a, const char* b, std::size_t length) {
  const auto same = [&]<typename Word>(Word, std::size_t at) {
    Word left;
    Word right;
    std::memcpy(&left, a + at, sizeof left);
    std::memcpy(&right, b + at, sizeof right);
    return left == right;
  };
  if (length >= 8) {
    const bool ends = same(std::uint64_t{}, 0) && same(std::uint64_t{}, length - 8);
    return length > 16 ? ends && same(std::uint64_t{}, 8) : ends;
  }
  if (length >= 4) return same(std::uint32_t{}, 0) && same(std::uint32_t{}, length - 4);
  return same(std::uint16_t{}, 0) && same(std::uint16_t{}, length - 2);
}

// Slots for Count keywords, 2 to the power SlotBits of them, each holding a keyword's row or
// Count for none.
template <std::size_t Count, unsigned SlotBits>
class PerfectHash {
  static_assert(Count < 256 && Count < (std::size_t{1} << SlotBits));

 public:
  // Fails to compile when no multiplier tried separates the keys.
  explicit consteval PerfectHash(std::span<const std::uint64_t, Count> keys) {
    for (std::uint64_t multiplier = 0x9E3779B97F4A7C15ull;; multiplier += 0x2545F4914F6CDD1Eull) {
      if (tryMultiplier(multiplier, keys)) return;
    }
  }

  // The one row whose key may be `key`, or Count.
  constexpr std::size_t rowOf(std::uint64_t key) const { return slots_[slotOf(key, multiplier_)]; }

 private:
  static constexpr std::size_t slotOf(std::uint64_t key, std::uint64_t multiplier) {
    return static_cast<std::size_t>((key * multiplier) >> (64 - SlotBits));
  }

  consteval bool tryMultiplier(std::uint64_t multiplier, std::span<const std::uint64_t, Count> keys) {
    slots_.fill(static_cast<std::uint8_t>(Count));
    for (std::size_t row = 0; row < Count; ++row) {
      std::uint8_t& slot = slots_[slotOf(keys[row], multiplier)];
      if (slot != Count) return false;
      slot = static_cast<std::uint8_t>(row);
    }
    multiplier_ = multiplier;
    return true;
  }

  std::uint64_t multiplier_ = 0;
  std::array<std::uint8_t, std::size_t{1} << SlotBits> slots_{};
};

}  // namespace orv::css
