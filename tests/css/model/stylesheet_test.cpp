#include "css/model/stylesheet.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace orv::css {
namespace {

const StyleFactory& factory() { return StyleFactory::instance(); }

using Decl = std::pair<PropertyId, std::string>;

// A rule of simple selectors with the given texts and the given declarations.
std::unique_ptr<Rule> MakeRule(std::initializer_list<std::string> selectorTexts, std::initializer_list<Decl> decls) {
  auto rule = std::make_unique<Rule>();
  for (const std::string& text : selectorTexts) rule->selectors.push_back(factory().createSimpleSelector(text));
  for (const Decl& decl : decls) rule->declarations.push_back(factory().createDeclaration(decl.first, &decl.second));
  return rule;
}

std::vector<std::string> Values(const DeclarationRefs& declarations) {
  std::vector<std::string> values;
  for (const Declaration* declaration : declarations) values.push_back(declaration->value());
  return values;
}

TEST(Stylesheet, LaterDeclarationsWinInResolveButAllAreMatching) {
  Stylesheet sheet;
  sheet.addRule(MakeRule({"p"}, {{prop::kColor, "red"}, {prop::kMarginTop, "1pt"}}));
  sheet.addRule(MakeRule({"h1"}, {{prop::kColor, "green"}}));
  sheet.addRule(MakeRule({"p"}, {{prop::kColor, "blue"}, {prop::kMarginTop, "2pt"}, {prop::kMarginTop, "3pt"}}));

  const ResolvedStyle& p = sheet.resolve("p");
  EXPECT_EQ(p.name(), "p");
  EXPECT_EQ(p.size(), 2u);
  EXPECT_EQ(p.valueOf(prop::kColor), "blue");
  EXPECT_EQ(p.valueOf(prop::kMarginTop), "3pt");
  EXPECT_EQ(p.valueOf(prop::kWidth), "");

  EXPECT_EQ(Values(sheet.matchingDeclarations("p")), (std::vector<std::string>{"red", "1pt", "blue", "2pt", "3pt"}));
  EXPECT_EQ(Values(sheet.matchingDeclarations("h1")), (std::vector<std::string>{"green"}));
}

TEST(Stylesheet, OnlyTheExactSelectorTextMatches) {
  Stylesheet sheet;
  sheet.addRule(MakeRule({"p"}, {{prop::kColor, "p"}}));
  for (const char* other : {"*", "P", "p ", "div p", "pre"}) {
    sheet.addRule(MakeRule({other}, {{prop::kColor, other}}));
  }
  auto dotted = std::make_unique<Rule>();
  dotted->selectors.push_back(factory().createDotSelector("p", "x"));
  dotted->declarations.push_back(factory().createDeclaration(prop::kColor, std::make_unique<std::string>("p.x").get()));
  sheet.addRule(std::move(dotted));

  EXPECT_EQ(Values(sheet.matchingDeclarations("p")), (std::vector<std::string>{"p"}));
  EXPECT_EQ(sheet.resolve("p").valueOf(prop::kColor), "p");
  EXPECT_EQ(sheet.resolve("p.x").valueOf(prop::kColor), "p.x");
  EXPECT_EQ(sheet.resolve("*").valueOf(prop::kColor), "*");
}

TEST(Stylesheet, GroupRuleAppliesToEachOfItsSelectorsOnce) {
  Stylesheet sheet;
  sheet.addRule(MakeRule({"td", "th"}, {{prop::kColor, "red"}}));
  sheet.addRule(MakeRule({"li", "li"}, {{prop::kColor, "blue"}}));
  EXPECT_EQ(sheet.rules().size(), 2u);
  EXPECT_EQ(sheet.resolve("th").valueOf(prop::kColor), "red");
  EXPECT_EQ(sheet.resolve("td").valueOf(prop::kColor), "red");
  EXPECT_EQ(Values(sheet.matchingDeclarations("li")), (std::vector<std::string>{"blue"}));
}

TEST(Stylesheet, DotSelectorWithoutElementMatchesOnlyItsFullText) {
  Stylesheet sheet;
  auto rule = std::make_unique<Rule>();
  rule->selectors.push_back(factory().createDotSelector("", "note"));
  const std::string value = "red";
  rule->declarations.push_back(factory().createDeclaration(prop::kColor, &value));
  sheet.addRule(std::move(rule));

  EXPECT_EQ(sheet.resolve(".note").size(), 1u);
  EXPECT_EQ(sheet.resolve("p.note").size(), 0u);
  EXPECT_EQ(sheet.resolve("note").size(), 0u);
}

TEST(Stylesheet, ResolveIsCachedAndNeverInvalidated) {
  Stylesheet sheet;
  const ResolvedStyle& nothing = sheet.resolve("em");
  EXPECT_EQ(nothing.size(), 0u);
  EXPECT_EQ(&sheet.resolve("em"), &nothing);

  sheet.addRule(MakeRule({"p"}, {{prop::kColor, "red"}}));
  const ResolvedStyle& p = sheet.resolve("p");
  sheet.addRule(MakeRule({"p", "em"}, {{prop::kColor, "blue"}}));
  EXPECT_EQ(&sheet.resolve("p"), &p);
  EXPECT_EQ(p.valueOf(prop::kColor), "red");
  EXPECT_EQ(sheet.resolve("em").size(), 0u);
  // Uncached lookups see the rules added since.
  EXPECT_EQ(Values(sheet.matchingDeclarations("p")), (std::vector<std::string>{"red", "blue"}));
  EXPECT_EQ(Values(sheet.matchingDeclarations("em")), (std::vector<std::string>{"blue"}));
}

TEST(Stylesheet, EmptinessCountsRulesNotDeclarations) {
  Stylesheet sheet;
  EXPECT_TRUE(sheet.isEmpty());
  sheet.addRule(nullptr);
  EXPECT_TRUE(sheet.isEmpty());
  sheet.addRule(MakeRule({"p"}, {}));
  EXPECT_FALSE(sheet.isEmpty());
  EXPECT_EQ(sheet.resolve("p").size(), 0u);
  EXPECT_TRUE(sheet.matchingDeclarations("p").empty());
}

TEST(Stylesheet, MissingSelectorsAndDeclarationsAreSkipped) {
  Stylesheet sheet;
  auto rule = MakeRule({}, {{prop::kColor, "red"}});
  rule->selectors.push_back(nullptr);
  rule->selectors.push_back(factory().createSimpleSelector("p"));
  rule->declarations.push_back(nullptr);
  sheet.addRule(std::move(rule));
  EXPECT_EQ(sheet.resolve("p").valueOf(prop::kColor), "red");
  EXPECT_EQ(sheet.matchingDeclarations("p").size(), 1u);
}

TEST(ResolvedStyle, KeepsOneEntryPerPropertyIdInsideAndOutsideTheVocabulary) {
  ResolvedStyle style("x");
  style.set(prop::kZIndex, "1");
  style.set(prop::kBackground, "2");
  style.set(prop::kZIndex, "3");
  style.set(500, "outside");
  style.set(-7, "negative");
  style.set(500, "outside again");
  EXPECT_EQ(style.size(), 4u);
  EXPECT_EQ(style.valueOf(prop::kZIndex), "3");
  EXPECT_EQ(style.valueOf(prop::kBackground), "2");
  EXPECT_EQ(style.valueOf(500), "outside again");
  EXPECT_EQ(style.valueOf(-7), "negative");
  EXPECT_EQ(style.valueOf(-8), "");
  EXPECT_EQ(style.valueOf(prop::kColor), "");
}

TEST(Selector, KindsAndTexts) {
  const auto simple = factory().createSimpleSelector("body");
  const auto wildcard = factory().createWildcardSelector();
  const auto dot = factory().createDotSelector("p", "note");
  const auto hash = factory().createHashSelector("", "top");
  const auto empty = factory().createSimpleSelector("");
  EXPECT_EQ(simple->kind(), SelectorKind::Simple);
  EXPECT_EQ(wildcard->kind(), SelectorKind::Wildcard);
  EXPECT_EQ(dot->kind(), SelectorKind::Dot);
  EXPECT_EQ(hash->kind(), SelectorKind::Hash);
  EXPECT_EQ(simple->text(), "body");
  EXPECT_EQ(wildcard->text(), "*");
  EXPECT_EQ(dot->text(), "p.note");
  EXPECT_EQ(dot->element(), "p");
  EXPECT_EQ(dot->name(), "note");
  EXPECT_EQ(hash->text(), "#top");
  EXPECT_EQ(empty->text(), "");
}

}  // namespace
}  // namespace orv::css
