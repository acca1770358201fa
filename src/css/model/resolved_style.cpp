#include <array>
#include <cstring>
#include <utility>

#include "css/model/stylesheet.h"

namespace orv::css {
namespace {

constexpr std::size_t kPiece = 16;
static_assert(prop::kCount >= kPiece);

// Clears the slots. Filled whole, or in a loop, they become one repeated string store, whose
// start-up costs more than the fill; written out in 16-byte pieces, the last overlapping the
// one before, they become a few vector stores.
template <std::size_t... Pieces>
void clearPieces(std::array<std::uint8_t, prop::kCount>& slots, std::index_sequence<Pieces...>) {
  constexpr std::array<std::uint8_t, kPiece> kZero{};
  (std::memcpy(slots.data() + Pieces * kPiece, kZero.data(), kPiece), ...);
  std::memcpy(slots.data() + slots.size() - kPiece, kZero.data(), kPiece);
}

}  // namespace

std::string_view PropertyValues::otherValueOf(PropertyId property) const {
  const auto found = otherEntries_.find(property);
  return found == otherEntries_.end() ? std::string_view() : found->second.value;
}

bool PropertyValues::setOther(PropertyId property, std::string_view value, bool important) {
  const auto [entry, added] = otherEntries_.try_emplace(property, OtherEntry{value, important});
  if (added) return true;
  if (entry->second.important && !important) return false;
  entry->second = {value, important};
  return true;
}

void PropertyValues::reserve(std::size_t properties) {
  values_.reserve(properties < static_cast<std::size_t>(prop::kCount) ? properties
                                                                      : static_cast<std::size_t>(prop::kCount));
}

void PropertyValues::clear() {
  clearPieces(slots_, std::make_index_sequence<prop::kCount / kPiece>());
  values_.clear();
  otherEntries_.clear();
}

ResolvedStyle::ResolvedStyle(std::string name) : own_(std::make_unique<Own>()) {
  own_->name = std::move(name);
  name_ = own_->name;
  values_ = &own_->values;
}

void ResolvedStyle::set(PropertyId property, std::string_view value) {
  own_->values.set(property, own_->copies.copy(value));
}

}  // namespace orv::css
