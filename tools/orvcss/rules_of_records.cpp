/*
 * Builds a lookup from a record's name to the rules whose selectors name it. Records must be added
 * first, since addNaming drops a selector that matches no name added so far. finishNamings then
 * sorts the collected triples, and rulesOf, a binary search, gives right answers only after that.
 */
#include "orvcss/rules_of_records.h"

#include <algorithm>

namespace orvtool {

std::uint32_t RulesOfRecords::addRecord(std::string_view name) {
  // A record block counts its records in 32 bits, and each takes more than a byte of it.
  const auto number = static_cast<std::uint32_t>(ends_.size());
  // The index compares candidates by asking name() for their text, so a number it newly takes
  // needs its entries in names_ and ends_ before the next lookup.
  const std::uint32_t* known = index_.findOrInsert(name, orv::css::TextIndex<char>::hashOf(name), number,
                                                   [&](std::uint32_t n) { return this->name(n); });
  if (known != nullptr) return *known;
  names_ += name;
  ends_.push_back(names_.size());
  return number;
}

std::string_view RulesOfRecords::name(std::uint32_t number) const {
  // After "ab" and "c", ends_ is {2, 3}, so number 1 spans offsets 2 to 3. The view is good only
  // until addRecord next grows names_.
  const std::size_t begin = number == 0 ? 0 : ends_[number - 1];
  return std::string_view(names_).substr(begin, ends_[number] - begin);
}

void RulesOfRecords::addNaming(std::string_view selector, std::uint32_t rule, std::uint32_t position) {
  const std::uint32_t* name = index_.find(selector, orv::css::TextIndex<char>::hashOf(selector),
                                          [&](std::uint32_t n) { return this->name(n); });
  if (name != nullptr) namings_.push_back({*name, rule, position});
}

void RulesOfRecords::finishNamings() {
  index_ = {};
  const auto before = [](const Naming& a, const Naming& b) {
    return a.name != b.name ? a.name < b.name : a.rule != b.rule ? a.rule < b.rule : a.selector < b.selector;
  };
  std::sort(namings_.begin(), namings_.end(), before);
  // A rule whose group names a record twice ("a, a") names it once, by its first selector.
  const auto sameRule = [](const Naming& a, const Naming& b) { return a.name == b.name && a.rule == b.rule; };
  // std::unique keeps the first of equal neighbours, which is the lowest selector position only
  // because the sort compares it last.
  namings_.erase(std::unique(namings_.begin(), namings_.end(), sameRule), namings_.end());
  namings_.shrink_to_fit();
}

std::span<const RulesOfRecords::Naming> RulesOfRecords::rulesOf(std::uint32_t name) const {
  // Only the name is compared, so the zeros in the probe play no part; a record without rules
  // gives an empty span.
  const auto [first, last] = std::equal_range(namings_.begin(), namings_.end(), Naming{name, 0, 0},
                                              [](const Naming& a, const Naming& b) { return a.name < b.name; });
  return {first, last};
}

}  // namespace orvtool
