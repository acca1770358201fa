#include "css/model/declaration.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "css/model/stylesheet.h"

namespace orv::css {
namespace {

TEST(StyleFactory, CreateDeclarationStripsOuterQuotes) {
  struct Case {
    PropertyId property;
    std::optional<std::string> value;
    std::optional<std::string> stored;  // none: no declaration
  };
  const Case cases[] = {
      {prop::kColor, "'red'", "red"},
      {prop::kBackgroundColor, "#fff", "#fff"},
      {prop::kFontFamily, "\"Times New Roman\"", "Times New Roman"},
      {prop::kBackgroundRepeat, "'x\"", "x"},
      {prop::kDisplay, std::nullopt, std::nullopt},
      {prop::kDisplay, "block", "block"},
      {prop::kQuotes, "'", ""},
      {prop::kQuotes, "\"", ""},
      {prop::kQuotes, "''", ""},
      {prop::kQuotes, "'a", "'a"},
      {prop::kQuotes, "a'", "a'"},
      {prop::kQuotes, "'a'b'", "a'b"},
      {prop::kQuotes, " 'a'", " 'a'"},
      {prop::kQuotes, "", ""},
      // The PropertyId is not checked against the vocabulary.
      {500, "x", "x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value.value_or("(none)") + " for " + std::to_string(c.property));
    const auto declaration = StyleFactory::instance().createDeclaration(c.property, c.value ? &*c.value : nullptr);
    ASSERT_EQ(declaration != nullptr, c.stored.has_value());
    if (declaration == nullptr) continue;
    EXPECT_EQ(declaration->propertyId(), c.property);
    EXPECT_EQ(declaration->value(), *c.stored);
  }
}

TEST(StyleFactory, CreateRuleTakesOverBothListsOrNeither) {
  const StyleFactory& factory = StyleFactory::instance();
  auto selectors = std::make_unique<SelectorList>();
  selectors->push_back(factory.createSimpleSelector("td"));
  selectors->push_back(factory.createSimpleSelector("th"));
  auto declarations = std::make_unique<DeclarationList>();
  const std::string value = "red";
  declarations->push_back(factory.createDeclaration(prop::kColor, &value));

  const auto rule = factory.createRule(std::move(selectors), std::move(declarations));
  ASSERT_EQ(rule->selectors.size(), 2u);
  EXPECT_EQ(rule->selectors[0]->text(), "td");
  EXPECT_EQ(rule->selectors[1]->text(), "th");
  ASSERT_EQ(rule->declarations.size(), 1u);
  EXPECT_EQ(rule->declarations[0]->value(), "red");

  auto lone = std::make_unique<SelectorList>();
  lone->push_back(factory.createSimpleSelector("p"));
  const auto empty = factory.createRule(std::move(lone), nullptr);
  EXPECT_TRUE(empty->selectors.empty());
  EXPECT_TRUE(empty->declarations.empty());
}

}  // namespace
}  // namespace orv::css
