#pragma once
// The UTF-16 names of the records started in one import, for the duplicate-name test: the
// names lie back to back in an arena's few large chunks behind a hash index, so that a name
// costs no allocation of its own and one hash.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "css/model/arena.h"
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
  css::Arena copies_;
  std::vector<std::u16string_view> names_;  // the kept copies, in the order started
  css::TextIndex<char16_t> index_;
};

}  // namespace orv::import
