#pragma once
// The UTF-16 names of the records started in one import, for the duplicate-name test: the
// names lie back to back in a few large blocks behind a hash index, so that a name costs no
// allocation of its own and one hash.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "css/model/text_index.h"

namespace orv::import {

class StartedNames {
 public:
  // Computed once per name by the caller and handed to both lookups.
  static std::size_t hashOf(std::u16string_view name) { return css::TextIndex<char16_t>::hashOf(name); }
  bool contains(std::u16string_view name, std::size_t hash) const {
    return index_.find(name, hash, [this](std::uint32_t at) { return names_[at]; }) != nullptr;
  }
  // Adds a name not yet contained.
  void insert(std::u16string_view name, std::size_t hash);

 private:
  // A copy of the name that stays where it is.
  std::u16string_view keep(std::u16string_view name);

  static constexpr std::size_t kBlockUnits = 32768;
  std::vector<std::unique_ptr<char16_t[]>> blocks_;
  std::size_t lastCapacity_ = 0;
  std::size_t usedInLast_ = 0;
  std::vector<std::u16string_view> names_;  // the kept copies, in the order started
  css::TextIndex<char16_t> index_;
};

}  // namespace orv::import
