#include "css/model/stylesheet.h"

#include <limits>
#include <stdexcept>

namespace orv::css {

Stylesheet::Stylesheet() = default;
Stylesheet::~Stylesheet() = default;

void Stylesheet::addRule(std::span<const Selector> selectors, std::span<const Declaration> declarations) {
  rules_.push_back({arena_.copy(selectors), arena_.copy(declarations)});
}

const ResolvedStyle& Stylesheet::resolve(std::string_view selectorText) {
  indexNewRules();
  const std::size_t hash = TextIndex<char>::hashOf(selectorText);
  if (const std::uint32_t* position = positionOf(selectorText, hash)) return resolve(TextRef(*position));
  // A text no rule has: a style of its own, whose copy of the text keys the entry.
  if (entries_.size() >= TextIndex<char>::kMaxSize) throw std::length_error("too many selectors");
  const ResolvedStyle& style = resolvedStyles_.emplace(std::string(selectorText));
  entries_.push_back({style.name(), kNoRule, 0});
  index_.insert(hash, static_cast<std::uint32_t>(entries_.size() - 1));
  resolvedOf_.resize(entries_.size());
  resolvedOf_.back() = &style;
  return style;
}

const ResolvedStyle& Stylesheet::resolve(TextRef text) {
  if (resolvedOf_.size() < entries_.size()) resolvedOf_.resize(entries_.size());
  const ResolvedStyle*& resolved = resolvedOf_[text.entry_];
  if (resolved == nullptr) {
    const TextEntry& entry = entries_[text.entry_];
    resolved = &resolvedStyles_.emplace(entry.text, valuesOf(entry));
  }
  return *resolved;
}

const PropertyValues& Stylesheet::valuesOf(const TextEntry& entry) {
  const bool oneRule = entry.laterRules == 0;
  if (oneRule && entry.firstRule < valuesOfRule_.size() && valuesOfRule_[entry.firstRule] != nullptr)
    return *valuesOfRule_[entry.firstRule];
  PropertyValues& values = values_.emplace();
  std::size_t declarations = 0;
  forEachRule(entry, [&](const Rule& rule) { declarations += rule.declarations.size(); });
  values.reserve(declarations);
  forEachRule(entry, [&](const Rule& rule) {
    // The declarations live as long as the style sheet, and so as long as the values.
    for (const Declaration& declaration : rule.declarations)
      values.set(declaration.propertyId(), declaration.value(), declaration.important());
  });
  if (oneRule && entry.firstRule != kNoRule) {
    if (valuesOfRule_.size() <= entry.firstRule) valuesOfRule_.resize(rules_.size());
    valuesOfRule_[entry.firstRule] = &values;
  }
  return values;
}

DeclarationRefs Stylesheet::matchingDeclarations(std::string_view selectorText) {
  indexNewRules();
  const std::uint32_t* position = positionOf(selectorText, TextIndex<char>::hashOf(selectorText));
  return position == nullptr ? DeclarationRefs() : matchingDeclarations(TextRef(*position));
}

DeclarationRefs Stylesheet::matchingDeclarations(TextRef text) {
  DeclarationRefs matching;
  forEachRule(entries_[text.entry_], [&](const Rule& rule) {
    for (const Declaration& declaration : rule.declarations) matching.push_back(&declaration);
  });
  return matching;
}

void Stylesheet::resolveInto(TextRef text, PropertyValues& values, DeclarationRefs& declarations) const {
  // The storage is the caller's from style to style, so it soon has room enough for any.
  values.clear();
  declarations.clear();
  forEachRule(entries_[text.entry_], [&](const Rule& rule) {
    for (const Declaration& declaration : rule.declarations) {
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
  if (rules_.size() > TextIndex<char>::kMaxSize) throw std::length_error("too many rules");
  index_.reserve(index_.size() + newSelectors);
  selectorSlots_.reserve(selectorSlots_.size() + newSelectors);
  const auto keyOf = [this](std::uint32_t at) { return entries_[at].text; };
  for (; indexedRules_ < rules_.size(); ++indexedRules_) {
    const auto rule = static_cast<std::uint32_t>(indexedRules_);
    for (const Selector& selector : rules_[rule].selectors) {
      const auto added = static_cast<std::uint32_t>(entries_.size());
      const std::uint32_t* position = index_.findOrInsert(selector.text(), selector.hash(), added, keyOf);
      if (position == nullptr) {
        if (added >= TextIndex<char>::kMaxSize) throw std::length_error("too many selectors");
        entries_.push_back({selector.text(), rule, 0});
        selectorSlots_.push_back({added, true});
      } else {
        TextEntry& entry = entries_[*position];
        const std::uint32_t last = entry.laterRules == 0 ? entry.firstRule : laterRules_[entry.laterRules - 1].rule;
        // An entry made by a resolve has no rule yet, and its first selector comes now.
        selectorSlots_.push_back({*position, last == kNoRule});
        if (last == kNoRule) {
          entry.firstRule = rule;
        } else if (last != rule) {
          addLaterRule(entry, rule);
        }
      }
    }
  }
}

void Stylesheet::addLaterRule(TextEntry& entry, std::uint32_t rule) {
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

const std::uint32_t* Stylesheet::positionOf(std::string_view selectorText, std::size_t hash) const {
  return index_.find(selectorText, hash, [this](std::uint32_t at) { return entries_[at].text; });
}

template <typename Visit>
void Stylesheet::forEachRule(const TextEntry& entry, Visit visit) const {
  if (entry.firstRule != kNoRule) visit(rules_[entry.firstRule]);
  if (entry.laterRules == 0) return;
  const std::uint32_t last = entry.laterRules - 1;
  std::uint32_t at = last;
  do {
    at = laterRules_[at].next;
    visit(rules_[laterRules_[at].rule]);
  } while (at != last);
}

}  // namespace orv::css
