/*
 * Keeps a grow-only set of names: insert appends the text to units_ and its position to entries_,
 * then records that entry in table_. The caller passes the same hash to contains and insert, and
 * must have found the name absent before inserting it.
 */
#include "filter/started_names.h"

#include <functional>
#include <limits>
#include <stdexcept>

namespace orv {

std::size_t StartedNames::hashOf(std::u16string_view name) { return std::hash<std::u16string_view>{}(name); }

std::size_t StartedNames::slotFor(std::u16string_view name, std::size_t hash) const {
  const std::size_t mask = table_.size() - 1;
  // Linear probing ends because the table is at most half full, so an empty slot exists.
  for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    const std::uint32_t held = table_[slot];
    if (held == kEmpty) return slot;
    const Entry& entry = entries_[held - 1];
    if (entry.hash == hash && nameOf(entry) == name) return slot;
  }
}

bool StartedNames::contains(std::u16string_view name, std::size_t hash) const {
  // Before the first insert table_ has no slots, and slotFor would index into nothing.
  if (entries_.empty()) return false;
  return table_[slotFor(name, hash)] != kEmpty;
}

void StartedNames::insert(std::u16string_view name, std::size_t hash) {
  if (entries_.size() >= std::numeric_limits<std::uint32_t>::max() - 1) throw std::length_error("too many names");
  // Growing moves slots, so it must come before slotFor. With 1024 slots, the 513th name doubles
  // the table.
  if (2 * (entries_.size() + 1) > table_.size()) grow();
  const std::size_t slot = slotFor(name, hash);
  entries_.push_back({units_.size(), name.size(), hash});
  units_.insert(units_.end(), name.begin(), name.end());
  table_[slot] = static_cast<std::uint32_t>(entries_.size());
}

void StartedNames::grow() {
  table_.assign(table_.empty() ? 1024 : 2 * table_.size(), kEmpty);
  const std::size_t mask = table_.size() - 1;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    // The stored hash places each entry again; names are distinct, so none need comparing.
    std::size_t slot = entries_[i].hash & mask;
    while (table_[slot] != kEmpty) slot = (slot + 1) & mask;
    table_[slot] = static_cast<std::uint32_t>(i + 1);
  }
}

}  // namespace orv
