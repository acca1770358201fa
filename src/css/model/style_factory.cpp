#include "css/model/stylesheet.h"

#include "css/model/ascii.h"

namespace orv::css {
namespace {

// Removes an opening and a closing quote, which need not be the same character.
std::string_view StripQuotes(std::string_view value) {
  if (value.empty() || !IsQuote(value.front()) || !IsQuote(value.back())) return value;
  if (value.size() == 1) return {};
  return value.substr(1, value.size() - 2);
}

}  // namespace

const StyleFactory& StyleFactory::instance() {
  static const StyleFactory factory;
  return factory;
}

std::unique_ptr<SimpleSelector> StyleFactory::createSimpleSelector(std::string text) const {
  return std::make_unique<SimpleSelector>(std::move(text));
}

std::unique_ptr<WildcardSelector> StyleFactory::createWildcardSelector() const {
  return std::make_unique<WildcardSelector>();
}

std::unique_ptr<DotSelector> StyleFactory::createDotSelector(std::string_view element,
                                                             std::string_view className) const {
  return std::make_unique<DotSelector>(element, className);
}

std::unique_ptr<HashSelector> StyleFactory::createHashSelector(std::string_view element,
                                                               std::string_view identifier) const {
  return std::make_unique<HashSelector>(element, identifier);
}

std::unique_ptr<Rule> StyleFactory::createRule(std::unique_ptr<SelectorList> selectors,
                                               std::unique_ptr<DeclarationList> declarations) const {
  if (selectors == nullptr || declarations == nullptr) return std::make_unique<Rule>();
  return createRule(std::move(*selectors), std::move(*declarations));
}

std::unique_ptr<Rule> StyleFactory::createRule(SelectorList&& selectors, DeclarationList&& declarations) const {
  auto rule = std::make_unique<Rule>();
  rule->selectors = std::move(selectors);
  rule->declarations = std::move(declarations);
  return rule;
}

std::unique_ptr<Declaration> StyleFactory::createDeclaration(PropertyId property, const std::string* value) const {
  if (value == nullptr) return nullptr;
  return createDeclaration(property, std::string_view(*value));
}

std::unique_ptr<Declaration> StyleFactory::createDeclaration(PropertyId property, std::string_view value) const {
  return std::make_unique<Declaration>(property, std::string(StripQuotes(value)));
}

}  // namespace orv::css
