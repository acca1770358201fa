#include <limits>

#include "css/model/stylesheet.h"

namespace orv::css {
namespace {

const std::string kNoValue;

bool InVocabulary(PropertyId property) { return property >= 0 && property < prop::kCount; }

static_assert(prop::kCount <= std::numeric_limits<std::uint8_t>::max(), "a slot must hold every entry position");

}  // namespace

ResolvedStyle::ResolvedStyle(std::string name) : name_(std::move(name)) {}

std::size_t ResolvedStyle::size() const { return values_.size() + otherEntries_.size(); }

const std::string& ResolvedStyle::valueOf(PropertyId property) const {
  if (InVocabulary(property)) {
    const std::uint8_t slot = slots_[static_cast<std::size_t>(property)];
    return slot == 0 ? kNoValue : *values_[slot - 1u];
  }
  const auto found = otherEntries_.find(property);
  return found == otherEntries_.end() ? kNoValue : *found->second;
}

void ResolvedStyle::reserve(std::size_t entries) {
  values_.reserve(entries < static_cast<std::size_t>(prop::kCount) ? entries : static_cast<std::size_t>(prop::kCount));
}

void ResolvedStyle::set(PropertyId property, const std::string& value) {
  copies_.push_back(std::make_unique<std::string>(value));
  setBorrowed(property, *copies_.back());
}

void ResolvedStyle::setBorrowed(PropertyId property, const std::string& value) {
  if (!InVocabulary(property)) {
    otherEntries_[property] = &value;
    return;
  }
  std::uint8_t& slot = slots_[static_cast<std::size_t>(property)];
  if (slot != 0) {
    values_[slot - 1u] = &value;
    return;
  }
  values_.push_back(&value);
  slot = static_cast<std::uint8_t>(values_.size());
}

}  // namespace orv::css
