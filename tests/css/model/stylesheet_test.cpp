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
  for (const std::string_view text : selectorTexts)
    selectors.push_back(factory().createSelector(sheet.arena().copy(text)));
  DeclarationList declarations(sheet.arena());
  for (const Decl& decl : decls) declarations.push_back(factory().createDeclaration(decl.first, decl.second));
  sheet.addRule(selectors, declarations.items());
}

std::vector<std::string> Values(const DeclarationRefs& declarations) {
  std::vector<std::string> values;
  for (const Declaration* declaration : declarations) values.emplace_back(declaration->value());
  return values;
}

// What an import gathers for a selector text, the way it goes: the values that win and the
// declarations that count, in rule order; nothing for a text no rule has.
struct Gathered {
  PropertyValues values;
  DeclarationRefs declarations;
};

Gathered Gather(Stylesheet& sheet, std::string_view text) {
  Gathered gathered;
  int visits = 0;
  sheet.forEachSelector([&](const Selector& selector, Stylesheet::TextRef ref, bool first) {
    if (!first || selector.text() != text) return;
    sheet.resolveInto(ref, gathered.values, gathered.declarations);
    ++visits;
  });
  EXPECT_LE(visits, 1) << "one first selector per text";
  return gathered;
}

TEST(Stylesheet, LaterDeclarationsWinAndAllAreGathered) {
  Stylesheet sheet;
  AddRule(sheet, {"p"}, {{prop::kColor, "red"}, {prop::kMarginTop, "1pt"}});
  AddRule(sheet, {"h1"}, {{prop::kColor, "green"}});
  AddRule(sheet, {"p"}, {{prop::kColor, "blue"}, {prop::kMarginTop, "2pt"}, {prop::kMarginTop, "3pt"}});

  const Gathered p = Gather(sheet, "p");
  EXPECT_EQ(p.values.size(), 2u);
  EXPECT_EQ(p.values.valueOf(prop::kColor), "blue");
  EXPECT_EQ(p.values.valueOf(prop::kMarginTop), "3pt");
  EXPECT_EQ(p.values.valueOf(prop::kWidth), "");
  EXPECT_EQ(Values(p.declarations), (std::vector<std::string>{"red", "1pt", "blue", "2pt", "3pt"}));
  EXPECT_EQ(Values(Gather(sheet, "h1").declarations), (std::vector<std::string>{"green"}));
}

// Texts whose rules interleave keep each its own rules, in order, each rule once; rules added
// after a visit are met by the next.
TEST(Stylesheet, RulesOfInterleavedTextsAreGatheredInOrder) {
  Stylesheet sheet;
  AddRule(sheet, {"p"}, {{prop::kColor, "1"}});
  AddRule(sheet, {"h1"}, {{prop::kColor, "a"}});
  AddRule(sheet, {"p", "h1"}, {{prop::kColor, "2"}});
  AddRule(sheet, {"h1"}, {{prop::kColor, "b"}});
  AddRule(sheet, {"p", "p"}, {{prop::kColor, "3"}});
  AddRule(sheet, {"p"}, {{prop::kColor, "4"}});
  EXPECT_EQ(Values(Gather(sheet, "p").declarations), (std::vector<std::string>{"1", "2", "3", "4"}));
  EXPECT_EQ(Values(Gather(sheet, "h1").declarations), (std::vector<std::string>{"a", "2", "b"}));
  EXPECT_EQ(Gather(sheet, "p").values.valueOf(prop::kColor), "4");
  AddRule(sheet, {"h1", "em"}, {{prop::kColor, "c"}});
  EXPECT_EQ(Values(Gather(sheet, "h1").declarations), (std::vector<std::string>{"a", "2", "b", "c"}));
  EXPECT_EQ(Gather(sheet, "em").values.valueOf(prop::kColor), "c");
}

TEST(Stylesheet, OnlyTheExactSelectorTextMatches) {
  Stylesheet sheet;
  AddRule(sheet, {"p"}, {{prop::kColor, "p"}});
  for (const char* other : {"*", "P", "p ", "div p", "pre", "p.x", ".x"}) {
    AddRule(sheet, {other}, {{prop::kColor, other}});
  }
  EXPECT_EQ(Values(Gather(sheet, "p").declarations), (std::vector<std::string>{"p"}));
  EXPECT_EQ(Gather(sheet, "p.x").values.valueOf(prop::kColor), "p.x");
  EXPECT_EQ(Gather(sheet, "*").values.valueOf(prop::kColor), "*");
  EXPECT_EQ(Gather(sheet, "x").values.size(), 0u);
  EXPECT_EQ(Gather(sheet, "em").values.size(), 0u);
}

TEST(Stylesheet, GroupRuleAppliesToEachOfItsSelectorsOnce) {
  Stylesheet sheet;
  AddRule(sheet, {"td", "th"}, {{prop::kColor, "red"}});
  AddRule(sheet, {"li", "li"}, {{prop::kColor, "blue"}});
  EXPECT_EQ(sheet.rules().size(), 2u);
  EXPECT_EQ(Gather(sheet, "th").values.valueOf(prop::kColor), "red");
  EXPECT_EQ(Gather(sheet, "td").values.valueOf(prop::kColor), "red");
  EXPECT_EQ(Values(Gather(sheet, "li").declarations), (std::vector<std::string>{"blue"}));
}

TEST(Stylesheet, EmptinessCountsRulesNotDeclarations) {
  Stylesheet sheet;
  EXPECT_TRUE(sheet.isEmpty());
  AddRule(sheet, {"p"}, {});
  EXPECT_FALSE(sheet.isEmpty());
  const Gathered p = Gather(sheet, "p");
  EXPECT_EQ(p.values.size(), 0u);
  EXPECT_TRUE(p.declarations.empty());
}

// The last important declaration of a property wins, or else the last one, within a rule and
// across rules; what an import gathers leaves out the declarations an important one holds off.
TEST(Stylesheet, AnImportantDeclarationIsNotReplacedByALaterNormalOne) {
  struct Case {
    std::vector<std::pair<std::string_view, bool>> declared;  // value, important
    std::string_view wins;
    std::vector<std::string> gathered;
  };
  const Case cases[] = {
      {{{"a", false}, {"b", false}}, "b", {"a", "b"}},
      {{{"a", true}, {"b", false}}, "a", {"a"}},
      {{{"a", false}, {"b", true}, {"c", false}}, "b", {"a", "b"}},
      {{{"a", true}, {"b", true}, {"c", false}}, "b", {"a", "b"}},
      {{{"a", true}, {"b", false}, {"c", true}, {"d", false}}, "c", {"a", "c"}},
  };
  for (const Case& c : cases) {
    for (const PropertyId property : {PropertyId{prop::kColor}, PropertyId{prop::kZIndex}}) {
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
          if (oneRule) continue;
          sheet.addRule({&selector, 1}, declarations.items());
          declarations.clear();
        }
        if (oneRule) sheet.addRule({&selector, 1}, declarations.items());

        Gathered gathered = Gather(sheet, "p");
        EXPECT_EQ(gathered.values.valueOf(property), c.wins);
        EXPECT_EQ(gathered.values.valueOf(prop::kWidth), c.declared.back().first);
        std::erase_if(gathered.declarations, [&](const Declaration* d) { return d->propertyId() != property; });
        EXPECT_EQ(Values(gathered.declarations), c.gathered);
      }
    }
  }
}

// One value per property; a PropertyId outside the vocabulary keeps none. A clear leaves no
// value behind, the last property's included.
TEST(PropertyValues, KeepsOneValuePerPropertyOfTheVocabulary) {
  PropertyValues values;
  EXPECT_TRUE(values.set(prop::kZIndex, "1"));
  EXPECT_TRUE(values.set(prop::kBackground, "2"));
  EXPECT_TRUE(values.set(prop::kZIndex, "3"));
  EXPECT_FALSE(values.set(prop::kCount, "outside"));
  EXPECT_FALSE(values.set(-7, "negative"));
  EXPECT_EQ(values.size(), 2u);
  EXPECT_EQ(values.valueOf(prop::kZIndex), "3");
  EXPECT_EQ(values.valueOf(prop::kBackground), "2");
  EXPECT_EQ(values.valueOf(prop::kCount), "");
  EXPECT_EQ(values.valueOf(-7), "");
  EXPECT_EQ(values.valueOf(prop::kColor), "");
  values.clear();
  EXPECT_EQ(values.size(), 0u);
  for (PropertyId property = 0; property < prop::kCount; ++property) EXPECT_EQ(values.valueOf(property), "");
  EXPECT_TRUE(values.set(prop::kColor, "4"));
  EXPECT_EQ(values.valueOf(prop::kColor), "4");
  EXPECT_EQ(values.valueOf(prop::kZIndex), "");
}

TEST(Selector, KeepsItsTextAndItsHash) {
  for (const std::string_view text : {"body", "*", "p.note", "#top", ""}) {
    const Selector selector = factory().createSelector(text);
    EXPECT_EQ(selector.text(), text);
    EXPECT_EQ(selector.text().data(), text.data()) << "a view, not a copy";
    EXPECT_EQ(selector.hash(), TextIndex<char>::hashOf(text));
  }
}

}  // namespace
}  // namespace orv::css
