#pragma once
// A perfect hash over a fixed set of keywords, found while the program is compiled: a key made
// of a few bytes of each keyword, times a multiplier chosen so that no two keywords share a
// slot. A lookup is one multiplication, one table read and one comparison, with no branch on
// the length and no call.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace orv::css {

// Whether two texts of one length from 2 to 24 bytes are equal, by a few overlapping loads.
inline bool sameShortText(const char* a, const char* b, std::size_t length) {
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

// Count keywords of 3 to 24 bytes in 2 to the power SlotBits slots. Key reads only bytes that
// a text of at least three bytes has, and tells every two keywords apart.
template <std::size_t Count, unsigned SlotBits, std::uint64_t (*Key)(std::string_view)>
class PerfectHash {
  static constexpr std::size_t kSlots = std::size_t{1} << SlotBits;
  static_assert(Count < 256 && Count < kSlots);

 public:
  // Fails to compile when the keywords break the bounds above or two of them share a key.
  explicit consteval PerfectHash(const std::array<std::string_view, Count>& keywords) : keywords_(keywords) {
    for (const std::string_view keyword : keywords_) {
      if (keyword.size() < 3 || keyword.size() > 24) throw "keyword outside 3 to 24 bytes";
      shortest_ = std::min(shortest_, keyword.size());
      longest_ = std::max(longest_, keyword.size());
    }
    // Each multiplier tried marks the slots it fills with its own number, so that no table is
    // cleared between tries.
    std::array<std::uint32_t, kSlots> triedBy{};
    std::uint64_t multiplier = 0x9E3779B97F4A7C15ull;
    for (std::uint32_t attempt = 1; !separates(multiplier, attempt, triedBy); ++attempt)
      multiplier += 0x2545F4914F6CDD1Eull;
    multiplier_ = multiplier;
    slots_.fill(static_cast<std::uint8_t>(Count));
    for (std::size_t row = 0; row < Count; ++row)
      slots_[slotOf(Key(keywords_[row]), multiplier)] = static_cast<std::uint8_t>(row);
  }

  // The row of the keyword equal to text, or Count.
  std::size_t find(std::string_view text) const {
    if (text.size() < shortest_ || text.size() > longest_) return Count;
    const std::size_t row = slots_[slotOf(Key(text), multiplier_)];
    if (row == Count) return Count;
    const std::string_view keyword = keywords_[row];
    return keyword.size() == text.size() && sameShortText(text.data(), keyword.data(), text.size()) ? row : Count;
  }

  constexpr std::size_t longest() const { return longest_; }

 private:
  static constexpr std::size_t slotOf(std::uint64_t key, std::uint64_t multiplier) {
    return static_cast<std::size_t>((key * multiplier) >> (64 - SlotBits));
  }

  consteval bool separates(std::uint64_t multiplier, std::uint32_t attempt,
                           std::array<std::uint32_t, kSlots>& triedBy) const {
    for (const std::string_view keyword : keywords_) {
      std::uint32_t& slot = triedBy[slotOf(Key(keyword), multiplier)];
      if (slot == attempt) return false;
      slot = attempt;
    }
    return true;
  }

  std::array<std::string_view, Count> keywords_;
  std::size_t shortest_ = 24;
  std::size_t longest_ = 0;
  std::uint64_t multiplier_ = 0;
  std::array<std::uint8_t, kSlots> slots_{};
};

}  // namespace orv::css
