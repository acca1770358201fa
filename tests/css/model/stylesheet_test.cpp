/*
 * Checks which declarations a style sheet gives for a selector text. The tests build sheets
 * directly, without the reader: selectors come from the shared factory, declarations are gathered
 * in a list on the sheet's own arena, and both are added as a rule. Results are then read in two
 * main ways: resolving gives one winning value for each property and is cached, while matching
 * gives every declaration in rule order and is worked out afresh. Because of that cache, a text
 * should be resolved only after its rules have been added.
 */
#include "css/model/stylesheet.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace orv::css {
namespace {

const StyleFactory& factory() { return StyleFactory::instance(); }

using Decl = std::pair<PropertyId, std::string_view>;

// Adds a rule of simple selectors with the given texts and the given declarations.
void AddRule(Stylesheet& sheet, std::initializer_list<std::string_view> selectorTexts,
             std::initializer_list<Decl> decls) {
  SelectorList selectors;
  // Each text is first copied into the sheet's arena, so the selector does not depend on how long
  // the caller's string lives.
  for (const std::string_view text : selectorTexts)
    selectors.push_back(factory().createSelector(sheet.arena().copy(text)));
  DeclarationList declarations(sheet.arena());
  for (const Decl& decl : decls) declarations.push_back(factory().createDeclaration(decl.first, decl.second));
  // The rule is added even when no declarations were given, which the emptiness test relies on.
  sheet.addRule(selectors, declarations.items());
}

// Copies the values into strings in the order of the references, so that a whole result can be
// compared at once.
std::vector<std::string> Values(const DeclarationRefs& declarations) {
  std::vector<std::string> values;
  for (const Declaration* declaration : declarations) values.emplace_back(declaration->value());
  return values;
}

TEST(Stylesheet, LaterDeclarationsWinInResolveButAllAreMatching) {
  Stylesheet sheet;
  AddRule(sheet, {"p"}, {{prop::kColor, "red"}, {prop::kMarginTop, "1pt"}});
  AddRule(sheet, {"h1"}, {{prop::kColor, "green"}});
  AddRule(sheet, {"p"}, {{prop::kColor, "blue"}, {prop::kMarginTop, "2pt"}, {prop::kMarginTop, "3pt"}});

  // Two rules name p. Its colour goes from red to blue and its top margin from 1pt through 2pt to
  // 3pt, which leaves two properties with the last value of each.
  const ResolvedStyle& p = sheet.resolve("p");
  EXPECT_EQ(p.name(), "p");
  EXPECT_EQ(p.size(), 2u);
  EXPECT_EQ(p.valueOf(prop::kColor), "blue");
  EXPECT_EQ(p.valueOf(prop::kMarginTop), "3pt");
  // A property that was never declared reads as an empty string, not as an error.
  EXPECT_EQ(p.valueOf(prop::kWidth), "");

  EXPECT_EQ(Values(sheet.matchingDeclarations("p")), (std::vector<std::string>{"red", "1pt", "blue", "2pt", "3pt"}));
  EXPECT_EQ(Values(sheet.matchingDeclarations("h1")), (std::vector<std::string>{"green"}));
}

// Texts whose rules interleave keep each its own rules, in order, each rule once.
TEST(Stylesheet, RulesOfInterleavedTextsMatchInOrder) {
  Stylesheet sheet;
  AddRule(sheet, {"p"}, {{prop::kColor, "1"}});
  AddRule(sheet, {"h1"}, {{prop::kColor, "a"}});
  // One rule under two texts: it must come second in both results, between rules that belong to
  // one text alone.
  AddRule(sheet, {"p", "h1"}, {{prop::kColor, "2"}});
  AddRule(sheet, {"h1"}, {{prop::kColor, "b"}});
  // The text is named twice in one rule, yet "3" may appear only once in the result for p.
  AddRule(sheet, {"p", "p"}, {{prop::kColor, "3"}});
  AddRule(sheet, {"p"}, {{prop::kColor, "4"}});
  EXPECT_EQ(Values(sheet.matchingDeclarations("p")), (std::vector<std::string>{"1", "2", "3", "4"}));
  EXPECT_EQ(Values(sheet.matchingDeclarations("h1")), (std::vector<std::string>{"a", "2", "b"}));
  EXPECT_EQ(sheet.resolve("p").valueOf(prop::kColor), "4");
  // Added after h1 was looked up, to show that matching still takes in new rules.
  AddRule(sheet, {"h1"}, {{prop::kColor, "c"}});
  EXPECT_EQ(Values(sheet.matchingDeclarations("h1")), (std::vector<std::string>{"a", "2", "b", "c"}));
}

TEST(Stylesheet, OnlyTheExactSelectorTextMatches) {
  Stylesheet sheet;
  AddRule(sheet, {"p"}, {{prop::kColor, "p"}});
  // Near misses of "p": a wildcard, another case, a trailing space, a descendant and a longer
  // name. Each rule's value is its own selector text, so a wrong match names its source.
  for (const char* other : {"*", "P", "p ", "div p", "pre"}) {
    AddRule(sheet, {other}, {{prop::kColor, other}});
  }
  const Selector dotted = factory().createSelector("p.x");
  DeclarationList color(sheet.arena());
  color.push_back(factory().createDeclaration(prop::kColor, std::string("p.x")));
  sheet.addRule(std::span(&dotted, 1), color.items());

  EXPECT_EQ(Values(sheet.matchingDeclarations("p")), (std::vector<std::string>{"p"}));
  EXPECT_EQ(sheet.resolve("p").valueOf(prop::kColor), "p");
  EXPECT_EQ(sheet.resolve("p.x").valueOf(prop::kColor), "p.x");
  EXPECT_EQ(sheet.resolve("*").valueOf(prop::kColor), "*");
}

TEST(Stylesheet, GroupRuleAppliesToEachOfItsSelectorsOnce) {
  Stylesheet sheet;
  AddRule(sheet, {"td", "th"}, {{prop::kColor, "red"}});
  AddRule(sheet, {"li", "li"}, {{prop::kColor, "blue"}});
  // A group stays one rule however many selectors it has, so four selectors make two rules here.
  EXPECT_EQ(sheet.rules().size(), 2u);
  EXPECT_EQ(sheet.resolve("th").valueOf(prop::kColor), "red");
  EXPECT_EQ(sheet.resolve("td").valueOf(prop::kColor), "red");
  EXPECT_EQ(Values(sheet.matchingDeclarations("li")), (std::vector<std::string>{"blue"}));
}

TEST(Stylesheet, DotSelectorWithoutElementMatchesOnlyItsFullText) {
  Stylesheet sheet;
  const Selector note = factory().createSelector(".note");
  DeclarationList color(sheet.arena());
  color.push_back(factory().createDeclaration(prop::kColor, "red"));
  sheet.addRule(std::span(&note, 1), color.items());

  EXPECT_EQ(sheet.resolve(".note").size(), 1u);
  // A dot selector without an element is not applied to an element with the same name after the
  // dot, as CSS itself would do.
  EXPECT_EQ(sheet.resolve("p.note").size(), 0u);
  EXPECT_EQ(sheet.resolve("note").size(), 0u);
}

TEST(Stylesheet, ResolveIsCachedAndNeverInvalidated) {
  Stylesheet sheet;
  // No rule names em yet, but the empty result is cached all the same.
  const ResolvedStyle& nothing = sheet.resolve("em");
  EXPECT_EQ(nothing.size(), 0u);
  EXPECT_EQ(&sheet.resolve("em"), &nothing);

  AddRule(sheet, {"p"}, {{prop::kColor, "red"}});
  const ResolvedStyle& p = sheet.resolve("p");
  AddRule(sheet, {"p", "em"}, {{prop::kColor, "blue"}});
  // The same object comes back, so references from earlier calls stay valid, but they keep the old
  // values: p remains red although the new rule says blue.
  EXPECT_EQ(&sheet.resolve("p"), &p);
  EXPECT_EQ(p.valueOf(prop::kColor), "red");
  // The empty result from before the rule still stands.
  EXPECT_EQ(sheet.resolve("em").size(), 0u);
  // Uncached lookups see the rules added since.
  EXPECT_EQ(Values(sheet.matchingDeclarations("p")), (std::vector<std::string>{"red", "blue"}));
  EXPECT_EQ(Values(sheet.matchingDeclarations("em")), (std::vector<std::string>{"blue"}));
}

TEST(Stylesheet, EmptinessCountsRulesNotDeclarations) {
  Stylesheet sheet;
  EXPECT_TRUE(sheet.isEmpty());
  // A rule without declarations is enough to make the sheet non-empty, though it contributes
  // nothing to p.
  AddRule(sheet, {"p"}, {});
  EXPECT_FALSE(sheet.isEmpty());
  EXPECT_EQ(sheet.resolve("p").size(), 0u);
  EXPECT_TRUE(sheet.matchingDeclarations("p").empty());
}

// The last important declaration of a property wins, or else the last one: within a rule and
// across rules, inside the vocabulary and outside it, in resolve and in what an import gathers
// (which leaves out the declarations an important one holds off).
TEST(Stylesheet, AnImportantDeclarationIsNotReplacedByALaterNormalOne) {
  struct Case {
    std::vector<std::pair<std::string_view, bool>> declared;  // value, important
    std::string_view wins;
    // The values of the tested property that are left after an import's gathering, in order. A
    // normal declaration that follows an important one is dropped, but one that came before it
    // stays.
    std::vector<std::string> gathered;
  };
  // In the last case a and c are important. b and d each follow an important one and are dropped,
  // so a and c are gathered and c, the later, wins.
  const Case cases[] = {
      {{{"a", false}, {"b", false}}, "b", {"a", "b"}},
      {{{"a", true}, {"b", false}}, "a", {"a"}},
      {{{"a", false}, {"b", true}, {"c", false}}, "b", {"a", "b"}},
      {{{"a", true}, {"b", true}, {"c", false}}, "b", {"a", "b"}},
      {{{"a", true}, {"b", false}, {"c", true}, {"d", false}}, "c", {"a", "c"}},
  };
  for (const Case& c : cases) {
    // Each case runs with a known property and with 500, which is outside the vocabulary, as both
    // must follow the same rule.
    for (const PropertyId property : {PropertyId{prop::kColor}, PropertyId{500}}) {
      for (const bool oneRule : {false, true}) {
        SCOPED_TRACE(std::string(c.wins) + (oneRule ? ", one rule" : ", a rule each") + ", property " +
                     std::to_string(property));
        Stylesheet sheet;
        DeclarationList declarations(sheet.arena());
        const Selector selector = factory().createSelector("p");
        for (const auto& [value, important] : c.declared) {
          declarations.push_back(Declaration(property, value, important));
          // A declaration of another property between them changes nothing.
          declarations.push_back(Declaration(prop::kWidth, value));
          // For one rule the list keeps growing and is added after the loop; otherwise each pair
          // becomes a rule and the list starts again.
          if (oneRule) continue;
          sheet.addRule({&selector, 1}, declarations.items());
          declarations.clear();
        }
        if (oneRule) sheet.addRule({&selector, 1}, declarations.items());

        EXPECT_EQ(sheet.resolve("p").valueOf(property), c.wins);
        // The width declarations are never important, so the last one wins whatever happens to the
        // tested property.
        EXPECT_EQ(sheet.resolve("p").valueOf(prop::kWidth), c.declared.back().first);
        EXPECT_EQ(sheet.matchingDeclarations("p").size(), 2 * c.declared.size()) << "matching leaves none out";
        PropertyValues values;
        DeclarationRefs gathered;
        sheet.forEachSelector(
            [&](const Selector&, Stylesheet::TextRef text, bool) { sheet.resolveInto(text, values, gathered); });
        EXPECT_EQ(values.valueOf(property), c.wins);
        // Takes out the width declarations, which were gathered too, before comparing with the
        // case.
        std::erase_if(gathered, [&](const Declaration* d) { return d->propertyId() != property; });
        EXPECT_EQ(Values(gathered), c.gathered);
      }
    }
  }
}

TEST(ResolvedStyle, KeepsOneEntryPerPropertyIdInsideAndOutsideTheVocabulary) {
  ResolvedStyle style("x");
  style.set(prop::kZIndex, "1");
  style.set(prop::kBackground, "2");
  style.set(prop::kZIndex, "3");
  style.set(500, "outside");
  style.set(-7, "negative");
  style.set(500, "outside again");
  // Six calls set four different ids: z-index and 500 are set twice, and the second value replaces
  // the first.
  EXPECT_EQ(style.size(), 4u);
  EXPECT_EQ(style.valueOf(prop::kZIndex), "3");
  EXPECT_EQ(style.valueOf(prop::kBackground), "2");
  EXPECT_EQ(style.valueOf(500), "outside again");
  EXPECT_EQ(style.valueOf(-7), "negative");
  // An id outside the vocabulary that was never set reads as empty, just like a known one.
  EXPECT_EQ(style.valueOf(-8), "");
  EXPECT_EQ(style.valueOf(prop::kColor), "");
}

TEST(Selector, KindsAndTexts) {
  const auto simple = factory().createSelector("body");
  const auto wildcard = factory().createSelector("*");
  // The kind follows from the text alone. Here the dot splits it into the element p and the name
  // note, while the full text is kept.
  const auto dot = factory().createSelector("p.note");
  const auto hash = factory().createSelector("#top");
  const auto empty = factory().createSelector("");
  EXPECT_EQ(simple.kind(), SelectorKind::Simple);
  EXPECT_EQ(wildcard.kind(), SelectorKind::Wildcard);
  EXPECT_EQ(dot.kind(), SelectorKind::Dot);
  EXPECT_EQ(hash.kind(), SelectorKind::Hash);
  EXPECT_EQ(simple.text(), "body");
  EXPECT_EQ(wildcard.text(), "*");
  EXPECT_EQ(dot.text(), "p.note");
  EXPECT_EQ(dot.element(), "p");
  EXPECT_EQ(dot.name(), "note");
  EXPECT_EQ(hash.text(), "#top");
  EXPECT_EQ(empty.text(), "");
}

}  // namespace
}  // namespace orv::css
