/*
 * Collects rules in order and replays, for one selector text, the declarations of the rules that
 * have it. Adding a rule only copies its ranges into the arena; indexNewRules later catches up
 * from indexedRules_, giving each new text an entry in entries_. resolveInto goes from a TextRef
 * to such an entry and through forEachRule to its rules, oldest first, which is what lets later
 * declarations win.
 */
#include "css/model/stylesheet.h"

#include <stdexcept>

namespace orv::css {

Stylesheet::Stylesheet() = default;
Stylesheet::~Stylesheet() = default;

void Stylesheet::addRule(std::span<const Selector> selectors, std::span<const Declaration> declarations) {
  rules_.push_back({arena_.copy(selectors), arena_.copy(declarations)});
}

void Stylesheet::resolveInto(TextRef text, PropertyValues& values, DeclarationRefs& declarations) const {
  // The storage is the caller's from style to style, so it soon has room enough for any.
  values.clear();
  declarations.clear();
  forEachRule(entries_[text.entry_], [&](const Rule& rule) {
    for (const Declaration& declaration : rule.declarations) {
      // After an important value, a plain one for the same property makes set return false, so its
      // declaration stays out of the list too.
      if (values.set(declaration.propertyId(), declaration.value(), declaration.important()))
        declarations.push_back(&declaration);
    }
  });
}

void Stylesheet::indexNewRules() {
  // The index grows once to hold every new selector, each a different text at most.
  std::size_t newSelectors = 0;
  for (std::size_t i = indexedRules_; i < rules_.size(); ++i) newSelectors += rules_[i].selectors.size();
  if (newSelectors == 0) return;
  // untestable: four billion rules, beyond any test
  if (rules_.size() > TextIndex<char>::kMaxSize) throw std::length_error("too many rules");
  index_.reserve(index_.size() + newSelectors);
  selectorSlots_.reserve(selectorSlots_.size() + newSelectors);
  const auto keyOf = [this](std::uint32_t at) { return entries_[at].text; };
  for (; indexedRules_ < rules_.size(); ++indexedRules_) {
    const auto rule = static_cast<std::uint32_t>(indexedRules_);
    for (const Selector& selector : rules_[rule].selectors) {
      const auto added = static_cast<std::uint32_t>(entries_.size());
      // On a miss the index already holds `added`, so the entry must be pushed next, at exactly
      // that position.
      const std::uint32_t* position = index_.findOrInsert(selector.text(), selector.hash(), added, keyOf);
      if (position == nullptr) {
        // untestable: four billion selectors, beyond any test
        if (added >= TextIndex<char>::kMaxSize) throw std::length_error("too many selectors");
        entries_.push_back({selector.text(), rule, 0});
        selectorSlots_.push_back({added, true});
      } else {
        TextEntry& entry = entries_[*position];
        const std::uint32_t last = entry.laterRules == 0 ? entry.firstRule : laterRules_[entry.laterRules - 1].rule;
        // Repeated texts get a slot too, as forEachSelector steps through slots and selectors in
        // parallel.
        selectorSlots_.push_back({*position, false});
        // Rules are indexed in ascending order, so comparing with the last one is enough to skip a
        // selector repeated within a rule.
        if (last != rule) addLaterRule(entry, rule);
      }
    }
  }
}

// For rules 2, 5 and 7, firstRule is 2; 5 goes to position 0 pointing at itself, then 7 to
// position 1 pointing at 0, and 0 at 1.
void Stylesheet::addLaterRule(TextEntry& entry, std::uint32_t rule) {
  // untestable: four billion selectors, beyond any test
  if (laterRules_.size() >= TextIndex<char>::kMaxSize) throw std::length_error("too many selectors");
  const auto added = static_cast<std::uint32_t>(laterRules_.size());
  if (entry.laterRules == 0) {
    laterRules_.push_back({rule, added});
  } else {
    const std::uint32_t last = entry.laterRules - 1;
    laterRules_.push_back({rule, laterRules_[last].next});
    laterRules_[last].next = added;
  }
  entry.laterRules = added + 1;
}

template <typename Visit>
void Stylesheet::forEachRule(const TextEntry& entry, Visit visit) const {
  visit(rules_[entry.firstRule]);
  if (entry.laterRules == 0) return;
  const std::uint32_t last = entry.laterRules - 1;
  // Starting at the last makes the first step land on the oldest later rule.
  std::uint32_t at = last;
  do {
    at = laterRules_[at].next;
    visit(rules_[laterRules_[at].rule]);
  } while (at != last);
}

}  // namespace orv::css
