#pragma once
// A hash index from texts to small numbers, by exact content: open addressing over one array,
// so that a text costs no allocation of its own. The index keeps views, not copies: the
// characters of every text inserted must stay where they are while the index lives.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace orv::css {

template <typename Char>
class TextIndex {
 public:
  using View = std::basic_string_view<Char>;

  // Computed once per text by the caller and handed to both lookups.
  static std::size_t hashOf(View text) { return std::hash<View>{}(text); }

  // The number stored with the text, or null.
  const std::uint32_t* find(View text, std::size_t hash) const {
    if (slots_.empty()) return nullptr;
    const Slot& slot = slots_[slotFor(text, hash)];
    return slot.used ? &slot.value : nullptr;
  }

  // Adds a text not yet held.
  void insert(View text, std::size_t hash, std::uint32_t value) {
    if (2 * (size_ + 1) > slots_.size()) grow();
    slots_[slotFor(text, hash)] = {text, hash, value, true};
    ++size_;
  }

  std::size_t size() const { return size_; }

 private:
  struct Slot {
    View text;
    std::size_t hash = 0;
    std::uint32_t value = 0;
    bool used = false;
  };

  // The slot holding the text, or the free slot where it would go; the table is never full.
  std::size_t slotFor(View text, std::size_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
      const Slot& slot = slots_[at];
      if (!slot.used || (slot.hash == hash && slot.text == text)) return at;
    }
  }

  // Doubles the table, which stays a power of two long and at most half full.
  void grow() {
    std::vector<Slot> old(slots_.empty() ? 1024 : 2 * slots_.size());
    old.swap(slots_);
    for (const Slot& slot : old) {
      if (slot.used) slots_[slotFor(slot.text, slot.hash)] = slot;
    }
  }

  std::vector<Slot> slots_;
  std::size_t size_ = 0;
};

}  // namespace orv::css
