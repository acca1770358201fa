/*
 * Checks how CSS declarations turn into border widths, colours and frame bits. Name and value
 * pairs go through collect, which builds the declarations and passes pointers to collectBorders;
 * ids that no name can give are handed to collectBorders directly. Arrays hold the sides in the
 * order left, top, right, bottom. A pixel counts as 15 units of width, so 2px is expected as 30.
 */
#include "import/borders.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace orv::import {
namespace {

using Declarations = std::vector<std::pair<const char*, const char*>>;

// One list of declarations with everything collectBorders should make of it. A width of -1 means
// the side got no width at all, while 0 is a width that draws no line.
struct BorderCase {
  const char* name;
  Declarations declarations;
  // True in the rows where at least one width is not -1. A colour alone, or a style such as solid
  // alone, leaves it false, but style none brings width 0 and so makes it true.
  bool anySide;
  std::array<int, kSideCount> width;  // left, top, right, bottom
  // Left, top, right and bottom are bits 1, 2, 4 and 8, so top and bottom together give 0xA.
  // Colour longhands set nothing here.
  std::uint32_t sidesGiven;
  // The same side order eight bits higher: left 0x100, top 0x200, right 0x400, bottom 0x800.
  std::uint32_t colorsGiven;
  // The side order differs from sidesGiven: left 1, right 2, top 4, bottom 8. Added to these is
  // 0x20 for a single or 0x40 for a double line, so single lines at top and bottom give 0x20 + 4 +
  // 8 = 0x2C. The 0x20 can stand without any side bit.
  std::uint32_t frameBits;
  // The smallest width among the sides that draw a line, or 0 if none does: 30, 60 and 90 give 30.
  int lineWidth;
};

// Keeps the order of the rows, since a later declaration replaces an earlier one. Each name must
// be in the vocabulary, because the looked-up id is dereferenced unchecked.
Borders collect(const Declarations& rows) {
  std::vector<std::unique_ptr<css::Declaration>> owned;
  css::DeclarationRefs refs;
  for (const auto& [name, value] : rows) {
    // Each declaration has its own allocation, so the pointers in refs stay valid when owned
    // grows.
    owned.push_back(std::make_unique<css::Declaration>(*css::PropertyIdOf(name), value));
    refs.push_back(owned.back().get());
  }
  return collectBorders(refs);
}

TEST(CollectBorders, SidesWidthsAndFrame) {
  const BorderCase cases[] = {
      {"nothing", {{"color", "red"}}, false, {-1, -1, -1, -1}, 0, 0, 0, 0},
      {"top line",
       {{"border-top-width", "2px"}, {"border-top-style", "solid"}},
       true,
       {-1, 30, -1, -1},
       0x2,
       0,
       0x24,
       30},
      {"width keywords are pixels",
       {{"border-left-width", "thin"},
        {"border-top-width", "medium"},
        {"border-right-width", "THICK"},
        {"border-left-style", "solid"},
        {"border-top-style", "solid"},
        {"border-right-style", "solid"}},
       true,
       {30, 60, 90, -1},
       0x7,
       0,
       0x27,
       30},
      {"a width without a style draws no line",
       {{"border-top-width", "medium"}},
       true,
       {-1, 0, -1, -1},
       0x2,
       0,
       0x20,
       0},
      {"em reads as 0 twips",
       {{"border-top-width", "1em"}, {"border-top-style", "solid"}},
       true,
       {-1, 0, -1, -1},
       0x2,
       0,
       0x20,
       0},
      {"an unknown unit is the candidate width 1",
       {{"border-top-width", "12pxx"}, {"border-top-style", "dashed"}},
       true,
       {-1, 1, -1, -1},
       0x2,
       0,
       0x24,
       1},
      {"style none carries width 0", {{"border-top-style", "none"}}, true, {-1, 0, -1, -1}, 0x2, 0, 0x20, 0},
      {"style alone: side given, no width", {{"border-top-style", "solid"}}, false, {-1, -1, -1, -1}, 0x2, 0, 0x20, 0},
      {"style thick carries no width", {{"border-top-style", "thick"}}, false, {-1, -1, -1, -1}, 0x2, 0, 0x20, 0},
      {"double lines",
       {{"border-bottom-width", "3px"}, {"border-bottom-style", "double"}},
       true,
       {-1, -1, -1, 45},
       0x8,
       0,
       0x48,
       45},
      {"mixed line kinds give a single line of the thinnest width",
       {{"border-top-width", "4px"},
        {"border-top-style", "double"},
        {"border-bottom-width", "2px"},
        {"border-bottom-style", "solid"}},
       true,
       {-1, 60, -1, 30},
       0xA,
       0,
       0x2C,
       30},
      {"a later declaration replaces an earlier one",
       {{"border-left-width", "2px"}, {"border-left-width", "1px"}, {"border-left-style", "groove"}},
       true,
       {15, -1, -1, -1},
       0x1,
       0,
       0x21,
       15},
      {"the border shorthand sets all sides and colours but no side bits",
       {{"border", "thick"}},
       true,
       {2, 2, 2, 2},
       0,
       0xF00,
       0x2F,
       2},
      {"a side shorthand carries width, style and colour",
       {{"border-top", "2px"}},
       true,
       {-1, 0, -1, -1},
       0x2,
       0x200,
       0x20,
       0},
      {"colours alone",
       {{"border-left-color", "red"}, {"border-right-color", "#0000ff"}},
       false,
       {-1, -1, -1, -1},
       0,
       0x500,
       0,
       0},
      {"passed over",
       {{"border-collapse", "collapse"}, {"border-spacing", "2px"}},
       false,
       {-1, -1, -1, -1},
       0,
       0,
       0,
       0},
  };
  for (const BorderCase& c : cases) {
    const Borders borders = collect(c.declarations);
    EXPECT_EQ(borders.anySide, c.anySide) << c.name;
    EXPECT_EQ(borders.width, c.width) << c.name;
    EXPECT_EQ(borders.sidesGiven, c.sidesGiven) << c.name;
    EXPECT_EQ(borders.colorsGiven, c.colorsGiven) << c.name;
    EXPECT_EQ(borders.frameBits, c.frameBits) << c.name;
    EXPECT_EQ(borders.lineWidth, c.lineWidth) << c.name;
  }
}

// Every style keyword but none, double and the unknown draws a single line; the width keywords
// medium and thin, which the border shorthand may hand to a style, draw one too.
TEST(CollectBorders, EveryLineStyleKeyword) {
  for (const char* style : {"dotted", "dashed", "solid", "groove", "ridge", "inset", "outset", "medium", "thin"}) {
    const Borders borders = collect({{"border-top-width", "2px"}, {"border-top-style", style}});
    EXPECT_EQ(borders.frameBits, 0x24u) << style;
    EXPECT_EQ(borders.lineWidth, 30) << style;
  }
  // The unknown keyword keeps the single-line bit but loses the bit of the top side.
  EXPECT_EQ(collect({{"border-top-width", "2px"}, {"border-top-style", "hidden"}}).frameBits, 0x20u);
}

// Valid ids run from 0 to kCount - 1, so these two lie just outside at either end. They bypass
// collect, which can only produce ids that belong to a name.
TEST(CollectBorders, APropertyIdOutsideTheVocabularyIsPassedOver) {
  const css::Declaration outside(css::prop::kCount, "1px solid");
  const css::Declaration below(-1, "1px solid");
  const Borders borders = collectBorders({&outside, &below});
  EXPECT_FALSE(borders.anySide);
  EXPECT_EQ(borders.frameBits, 0u);
}

TEST(CollectBorders, ColoursPerSide) {
  const Borders borders =
      collect({{"border-left-color", "red"}, {"border-right-color", "#0000ff"}, {"border-bottom-color", "rgb(1,"}});
  // Red sits in the lowest byte, so red is 255 and #0000ff becomes 0xFF0000. The unreadable bottom
  // colour gives -1 yet still counts as given, whereas top stays 0 without a bit: 0x100 + 0x400 +
  // 0x800 = 0xD00.
  EXPECT_EQ(borders.color, (std::array<std::int32_t, kSideCount>{255, 0, 0xFF0000, -1}));
  EXPECT_EQ(borders.colorsGiven, 0xD00u);
}

}  // namespace
}  // namespace orv::import
