/*
 * Copies each name into block storage, then indexes its position in names_, which lookups use to
 * get the text back.
 */
#include "import/started_names.h"

#include <algorithm>
#include <stdexcept>

namespace orv::import {

void StartedNames::insert(std::u16string_view name, std::size_t hash) {
  if (names_.size() >= css::TextIndex<char16_t>::kMaxSize) throw std::length_error("too many style names");
  names_.push_back(keep(name));
  index_.insert(hash, static_cast<std::uint32_t>(names_.size() - 1));
}

std::u16string_view StartedNames::keep(std::u16string_view name) {
  // With 32760 of 32768 units used, a 10-unit name starts a new block; earlier blocks stay put, so
  // views into them remain valid.
  if (name.size() > lastCapacity_ - usedInLast_) {
    lastCapacity_ = std::max(kBlockUnits, name.size());
    blocks_.push_back(std::make_unique<char16_t[]>(lastCapacity_));
    usedInLast_ = 0;
  }
  char16_t* at = blocks_.back().get() + usedInLast_;
  std::copy(name.begin(), name.end(), at);
  usedInLast_ += name.size();
  return {at, name.size()};
}

}  // namespace orv::import
