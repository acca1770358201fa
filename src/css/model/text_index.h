#pragma once
// A hash index from texts to numbers, by exact content: open addressing over one array of
// 8-byte slots, so that a text costs no allocation of its own and a lookup touches little
// memory. The index keeps neither the texts nor views of them: the owner keeps them, and
// tells a lookup which text a number stands for.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>
#include <vector>

namespace orv::css {

// A hash of bytes for the index: eight at a time, the last one to eight together, then mixed so
// that every byte reaches the low bits, which choose the slot. Inline and without a call, as a
// sheet hashes every selector text and every style name; the texts are short.
inline std::uint32_t hashBytes(const void* data, std::size_t size) {
  constexpr std::uint64_t kSpread = 0x9E3779B97F4A7C15ull;
  const auto* bytes = static_cast<const unsigned char*>(data);
  const auto word = [&](std::size_t at) {
    std::uint64_t value;
    std::memcpy(&value, bytes + at, sizeof value);
    return value;
  };
  const auto halfWord = [&](std::size_t at) {
    std::uint32_t value;
    std::memcpy(&value, bytes + at, sizeof value);
    return std::uint64_t{value};
  };
  std::uint64_t hash = (size + 1) * kSpread;
  std::size_t at = 0;
  for (; size - at > 8; at += 8) {
    hash = (hash ^ word(at)) * kSpread;
    hash ^= hash >> 32;
  }
  const std::size_t left = size - at;
  std::uint64_t last = 0;
  if (left >= 4) {
    last = halfWord(at) << 32 | halfWord(size - 4);
  } else if (left > 0) {
    last = std::uint64_t{bytes[at]} << 16 | std::uint64_t{bytes[at + left / 2]} << 8 | bytes[size - 1];
  }
  hash = (hash ^ last) * kSpread;
  hash ^= hash >> 29;
  hash *= 0xBF58476D1CE4E5B9ull;
  hash ^= hash >> 32;
  return static_cast<std::uint32_t>(hash);
}

template <typename Char>
class TextIndex {
 public:
  using View = std::basic_string_view<Char>;
  // The most numbers an index holds (one value is the mark of a free slot).
  // The checks against it (here, in Stylesheet and StartedNames) need four billion texts; no
  // test makes that many.
  static constexpr std::size_t kMaxSize = std::numeric_limits<std::uint32_t>::max() - 1;

  // Computed once per text by the caller and handed to both lookups.
  static std::uint32_t hashOf(View text) { return hashBytes(text.data(), text.size() * sizeof(Char)); }

  // The number stored for the text, or null. keyOf(number) is the text it was inserted for.
  template <typename KeyOf>
  const std::uint32_t* find(View text, std::size_t hash, KeyOf keyOf) const {
    if (slots_.empty()) return nullptr;
    const std::size_t mask = slots_.size() - 1;
    const auto tag = static_cast<std::uint32_t>(hash);
    for (std::size_t at = tag & mask;; at = (at + 1) & mask) {
      const Slot& slot = slots_[at];
      if (slot.value == kFree) return nullptr;
      if (slot.tag == tag && keyOf(slot.value) == text) return &slot.value;
    }
  }

  // The number stored for the text; or, when there is none, null, and `value` is stored for it
  // in the same probe.
  template <typename KeyOf>
  const std::uint32_t* findOrInsert(View text, std::size_t hash, std::uint32_t value, KeyOf keyOf) {
    reserve(size_ + 1);
    const std::size_t mask = slots_.size() - 1;
    const auto tag = static_cast<std::uint32_t>(hash);
    for (std::size_t at = tag & mask;; at = (at + 1) & mask) {
      Slot& slot = slots_[at];
      if (slot.value == kFree) {
        slot = {tag, value};
        ++size_;
        return nullptr;
      }
      if (slot.tag == tag && keyOf(slot.value) == text) return &slot.value;
    }
  }

  // Adds the number of a text not yet held.
  void insert(std::size_t hash, std::uint32_t value) {
    reserve(size_ + 1);
    place({static_cast<std::uint32_t>(hash), value});
    ++size_;
  }

  // Room for this many texts without growing again.
  void reserve(std::size_t texts) {
    if (2 * texts <= slots_.size()) return;
    std::size_t slots = slots_.empty() ? kFirstSlots : slots_.size();
    while (2 * texts > slots) slots *= 2;
    std::vector<Slot> old(slots);
    old.swap(slots_);
    for (const Slot& slot : old) {
      if (slot.value != kFree) place(slot);
    }
  }

  std::size_t size() const { return size_; }

 private:
  static constexpr std::uint32_t kFree = std::numeric_limits<std::uint32_t>::max();
  static constexpr std::size_t kFirstSlots = 16;

  // The slot's position comes from the low bits of the tag, which are the low bits of the
  // hash, so a larger table places its slots again without the texts.
  struct Slot {
    std::uint32_t tag = 0;
    std::uint32_t value = kFree;
  };

  void place(const Slot& slot) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = slot.tag & mask;
    while (slots_[at].value != kFree) at = (at + 1) & mask;
    slots_[at] = slot;
  }

  std::vector<Slot> slots_;  // a power of two long, at most half full
  std::size_t size_ = 0;
};

}  // namespace orv::css
