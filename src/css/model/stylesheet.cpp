#include "css/model/stylesheet.h"

namespace orv::css {

bool Rule::matches(const Selector& selector) const {
  for (const auto& own : selectors) {
    if (own != nullptr && own->matches(&selector)) return true;
  }
  return false;
}

Stylesheet::Stylesheet() = default;
Stylesheet::~Stylesheet() = default;

void Stylesheet::addRule(std::unique_ptr<Rule> rule) {
  if (rule != nullptr) rules_.push_back(std::move(rule));
}

const ResolvedStyle& Stylesheet::resolve(const std::string& selectorText) {
  indexNewRules();
  const auto found = byText_.find(selectorText);
  if (found != byText_.end() && found->second.resolved != nullptr) return *found->second.resolved;
  auto style = std::make_unique<ResolvedStyle>(selectorText);
  if (found != byText_.end()) {
    for (const Rule* rule : found->second.rules) {
      for (const auto& declaration : rule->declarations) {
        if (declaration != nullptr) style->set(declaration->propertyId(), declaration->value());
      }
    }
    return *(found->second.resolved = std::move(style));
  }
  // A text no rule has: the entry is keyed by the style's own copy of it.
  const std::string_view key = style->name();
  return *(byText_[key].resolved = std::move(style));
}

DeclarationRefs Stylesheet::matchingDeclarations(const std::string& selectorText) {
  DeclarationRefs matching;
  const TextEntry* entry = entryFor(selectorText);
  if (entry == nullptr) return matching;
  for (const Rule* rule : entry->rules) {
    for (const auto& declaration : rule->declarations) {
      if (declaration != nullptr) matching.push_back(declaration.get());
    }
  }
  return matching;
}

void Stylesheet::indexNewRules() {
  for (; indexedRules_ < rules_.size(); ++indexedRules_) {
    const Rule* rule = rules_[indexedRules_].get();
    for (const auto& selector : rule->selectors) {
      if (selector == nullptr) continue;
      auto& withText = byText_[selector->text()].rules;
      if (withText.empty() || withText.back() != rule) withText.push_back(rule);
    }
  }
}

const Stylesheet::TextEntry* Stylesheet::entryFor(std::string_view selectorText) {
  indexNewRules();
  const auto found = byText_.find(selectorText);
  return found == byText_.end() ? nullptr : &found->second;
}

}  // namespace orv::css
