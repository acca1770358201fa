#include "css/model/declaration.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "css/model/stylesheet.h"

namespace orv::css {
namespace {

enum class Kind { None, Plain, Color, Display };

Kind KindOf(const Declaration* declaration) {
  if (declaration == nullptr) return Kind::None;
  if (dynamic_cast<const ColorDecl*>(declaration) != nullptr) return Kind::Color;
  if (dynamic_cast<const DisplayDecl*>(declaration) != nullptr) return Kind::Display;
  return Kind::Plain;
}

TEST(StyleFactory, CreateDeclarationStripsOuterQuotesAndPicksTheClass) {
  struct Case {
    PropertyId property;
    std::optional<std::string> value;
    Kind kind;
    std::string stored;
  };
  const Case cases[] = {
      {prop::kColor, "'red'", Kind::Color, "red"},
      {prop::kBackgroundColor, "#fff", Kind::Color, "#fff"},
      {prop::kFontFamily, "\"Times New Roman\"", Kind::Plain, "Times New Roman"},
      {prop::kBackgroundRepeat, "'x\"", Kind::Plain, "x"},
      {prop::kDisplay, std::nullopt, Kind::None, ""},
      {prop::kDisplay, "block", Kind::Display, "block"},
      {prop::kQuotes, "'", Kind::Plain, ""},
      {prop::kQuotes, "\"", Kind::Plain, ""},
      {prop::kQuotes, "''", Kind::Plain, ""},
      {prop::kQuotes, "'a", Kind::Plain, "'a"},
      {prop::kQuotes, "a'", Kind::Plain, "a'"},
      {prop::kQuotes, "'a'b'", Kind::Plain, "a'b"},
      {prop::kQuotes, " 'a'", Kind::Plain, " 'a'"},
      {prop::kQuotes, "", Kind::Plain, ""},
      // The PropertyId is not checked against the vocabulary.
      {500, "x", Kind::Plain, "x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value.value_or("(none)") + " for " + std::to_string(c.property));
    const auto declaration = StyleFactory::instance().createDeclaration(c.property, c.value ? &*c.value : nullptr);
    EXPECT_EQ(KindOf(declaration.get()), c.kind);
    if (declaration == nullptr) continue;
    EXPECT_EQ(declaration->propertyId(), c.property);
    EXPECT_EQ(declaration->value(), c.stored);
  }
}

TEST(Declaration, EqualsIsExactAndValueIsIgnoresAsciiCase) {
  const Declaration red(prop::kColor, "Red");
  EXPECT_TRUE(red.equals(Declaration(prop::kColor, "Red")));
  EXPECT_TRUE(red.equals(ColorDecl(prop::kColor, "Red")));
  EXPECT_FALSE(red.equals(Declaration(prop::kColor, "red")));
  EXPECT_FALSE(red.equals(Declaration(prop::kBackgroundColor, "Red")));
  EXPECT_TRUE(red.valueIs("rED"));
  EXPECT_FALSE(red.valueIs("Red "));
  EXPECT_FALSE(red.valueIs("Re"));
  EXPECT_FALSE(Declaration(prop::kFontFamily, "\xC9t\xE9").valueIs("\xE9t\xE9"));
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
