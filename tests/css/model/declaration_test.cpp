/*
 * Checks how declarations, and the texts behind them, are stored on their way from the factory
 * into a style sheet. Values lose their outer quotes in the factory, are copied into an arena as
 * they enter a list, and reach the sheet when the list is added as a rule. The tests overwrite or
 * refill their inputs after handing them over, so that anything still pointing at the caller's
 * data would show. The arena is also tested alone, for copies of very different sizes, alignment
 * and a request too large to meet.
 */
#include "css/model/declaration.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <new>
#include <span>
#include <string>
#include <vector>

#include "css/model/stylesheet.h"

namespace orv::css {
namespace {

// Quotes go only when the first and the last character are both quotes, and the two need not be of
// one kind: 'x" gives x. A quote at one end alone stays, as does one behind a leading space. A
// value that is a single quote counts as both ends and becomes empty.
TEST(StyleFactory, CreateDeclarationStripsOuterQuotes) {
  struct Case {
    PropertyId property;
    std::string value;
    std::string stored;
  };
  const Case cases[] = {
      {prop::kColor, "'red'", "red"},
      {prop::kBackgroundColor, "#fff", "#fff"},
      {prop::kFontFamily, "\"Times New Roman\"", "Times New Roman"},
      {prop::kBackgroundRepeat, "'x\"", "x"},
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
    SCOPED_TRACE(c.value + " for " + std::to_string(c.property));
    const Declaration declaration = StyleFactory::instance().createDeclaration(c.property, c.value);
    EXPECT_EQ(declaration.propertyId(), c.property);
    EXPECT_EQ(declaration.value(), c.stored);
  }
}

TEST(DeclarationList, KeepsCopiesOfTheValuesAndOneForAValueRepeatedInARow) {
  Arena arena;
  DeclarationList declarations(arena);
  std::string value = "1pt";
  // The second value equals the one pushed just before it, so the two declarations share one copy.
  for (const PropertyId property : {prop::kMarginTop, prop::kMarginRight}) {
    declarations.push_back(Declaration(property, value));
  }
  value = "2pt";
  declarations.push_back(Declaration(prop::kMarginBottom, value));
  value = "1pt";
  declarations.push_back(Declaration(prop::kMarginLeft, value));
  value.assign(value.size(), '?');
  ASSERT_EQ(declarations.size(), 4u);
  EXPECT_EQ(declarations[0].value(), "1pt");
  // Compares addresses, since equal text alone would not prove that the copy is shared.
  EXPECT_EQ(declarations[1].value().data(), declarations[0].value().data());
  EXPECT_EQ(declarations[2].value(), "2pt");
  EXPECT_EQ(declarations[3].value(), "1pt");
  EXPECT_EQ(declarations[3].propertyId(), prop::kMarginLeft);
}

TEST(Stylesheet, AddRuleKeepsCopiesOfTheListsItIsGiven) {
  const StyleFactory& factory = StyleFactory::instance();
  Stylesheet sheet;
  SelectorList selectors{factory.createSelector("td"), factory.createSelector("th")};
  DeclarationList declarations(sheet.arena());
  declarations.push_back(factory.createDeclaration(prop::kColor, "red"));
  sheet.addRule(selectors, declarations.items());
  // A reader refills its lists for the next rule.
  selectors.assign(1, factory.createSelector("p"));
  declarations.clear();
  declarations.push_back(factory.createDeclaration(prop::kColor, "blue"));
  sheet.addRule(selectors, declarations.items());

  ASSERT_EQ(sheet.rules().size(), 2u);
  const Rule& first = sheet.rules()[0];
  ASSERT_EQ(first.selectors.size(), 2u);
  EXPECT_EQ(first.selectors[0].text(), "td");
  EXPECT_EQ(first.selectors[1].text(), "th");
  ASSERT_EQ(first.declarations.size(), 1u);
  EXPECT_EQ(first.declarations[0].value(), "red");
  EXPECT_EQ(sheet.resolve("p").valueOf(prop::kColor), "blue");
}

TEST(Arena, KeepsEveryCopyAcrossChunksAndRequestsLargerThanAChunk) {
  Arena arena;
  std::vector<std::string_view> copies;
  std::vector<std::string> originals;
  for (std::size_t size : {0u, 1u, 7u, 100u, 5000u, 70000u, 3u, 2000000u, 16u}) {
    // Nine sizes, forty times each. The fill letter moves on with every string, so neighbours
    // differ and an overlap would show.
    for (int repeat = 0; repeat < 40; ++repeat) {
      originals.push_back(std::string(size, static_cast<char>('a' + originals.size() % 26)));
      copies.push_back(arena.copy(originals.back()));
    }
  }
  // Compared only after the last copy is made, so that damage by a later allocation is seen.
  for (std::size_t i = 0; i < copies.size(); ++i) ASSERT_EQ(copies[i], originals[i]) << i;
  const double numbers[] = {1.5, 2.5, 3.5};
  for (int repeat = 0; repeat < 1000; ++repeat) {
    // One odd byte before each array upsets the alignment, which the arena must restore for the
    // doubles.
    arena.copy(std::string_view("x"));
    const std::span<const double> copy = arena.copy(std::span<const double>(numbers));
    ASSERT_EQ(reinterpret_cast<std::uintptr_t>(copy.data()) % alignof(double), 0u);
    ASSERT_EQ(copy[2], 3.5);
  }
  // Adding more than 8 to this size wraps round to a small number; the arena must throw instead.
  EXPECT_THROW(arena.allocate(std::numeric_limits<std::size_t>::max() - 8, 1), std::bad_alloc);
}

}  // namespace
}  // namespace orv::css
