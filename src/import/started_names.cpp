/*
 * Keeps a started name by copying its units into the arena, so the stored view outlasts the
 * caller's buffer.
 */
#include "import/started_names.h"

#include <span>
#include <stdexcept>

namespace orv::import {

void StartedNames::insert(std::u16string_view name, std::size_t hash) {
  // untestable: four billion style names, beyond any test
  if (names_.size() >= css::TextIndex<char16_t>::kMaxSize) throw std::length_error("too many style names");
  const std::span<const char16_t> copy = copies_.copy(std::span<const char16_t>(name));
  names_.emplace_back(copy.data(), copy.size());
  // The position just appended, which contains() turns back into the name.
  index_.insert(hash, static_cast<std::uint32_t>(names_.size() - 1));
}

}  // namespace orv::import
