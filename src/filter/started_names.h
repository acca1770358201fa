#pragma once
// The UTF-16 names of the records started in one import, for the duplicate-name test: the
// names lie back to back in one buffer and an open-addressing table of their positions finds
// them, so that a name costs no allocation of its own and one hash.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace orv {

class StartedNames {
 public:
  // Computed once per name by the caller and handed to both lookups.
  static std::size_t hashOf(std::u16string_view name);
  bool contains(std::u16string_view name, std::size_t hash) const;
  // Adds a name not yet contained.
  void insert(std::u16string_view name, std::size_t hash);

 private:
  struct Entry {
    std::size_t offset;  // in units_
    std::size_t length;
    std::size_t hash;
  };
  static constexpr std::uint32_t kEmpty = 0;  // table_ holds entry positions plus one

  std::u16string_view nameOf(const Entry& entry) const { return {units_.data() + entry.offset, entry.length}; }
  // The slot holding the name, or the empty slot where it would go.
  std::size_t slotFor(std::u16string_view name, std::size_t hash) const;
  void grow();

  std::vector<char16_t> units_;
  std::vector<Entry> entries_;
  std::vector<std::uint32_t> table_;  // a power of two long, at most half full
};

}  // namespace orv
