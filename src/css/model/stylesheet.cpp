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
  const auto cached = resolved_.find(selectorText);
  if (cached != resolved_.end()) return *cached->second;
  auto style = std::make_unique<ResolvedStyle>(selectorText);
  for (const Rule* rule : rulesFor(selectorText)) {
    for (const auto& declaration : rule->declarations) {
      if (declaration != nullptr) style->set(declaration->propertyId(), declaration->value());
    }
  }
  return *resolved_.emplace(selectorText, std::move(style)).first->second;
}

DeclarationRefs Stylesheet::matchingDeclarations(const std::string& selectorText) {
  DeclarationRefs matching;
  for (const Rule* rule : rulesFor(selectorText)) {
    for (const auto& declaration : rule->declarations) {
      if (declaration != nullptr) matching.push_back(declaration.get());
    }
  }
  return matching;
}

// The rules that have a selector with exactly this text, in rule order, each once. Rules added
// since the last lookup are indexed first, so every rule is indexed once in all.
const std::vector<const Rule*>& Stylesheet::rulesFor(const std::string& selectorText) {
  for (; indexedRules_ < rules_.size(); ++indexedRules_) {
    const Rule* rule = rules_[indexedRules_].get();
    for (const auto& selector : rule->selectors) {
      if (selector == nullptr) continue;
      auto& withText = rulesBySelector_[selector->text()];
      if (withText.empty() || withText.back() != rule) withText.push_back(rule);
    }
  }
  static const std::vector<const Rule*> kNone;
  const auto found = rulesBySelector_.find(selectorText);
  return found == rulesBySelector_.end() ? kNone : found->second;
}

}  // namespace orv::css
