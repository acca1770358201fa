#include <utility>

#include "css/model/stylesheet.h"
#include "platform/fixed_size_moves.h"

namespace orv::css {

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
  platform::clearFixedSize<prop::kCount>(slots_.data());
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
