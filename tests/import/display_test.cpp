/*
 * Checks how a style's display value, or the lack of one, decides the display code, the style kind
 * and whether conversion goes on. Each test fills a set of property values, wraps it in a resolved
 * style and passes it to chooseDisplay with the list of properties to consider. Where no display
 * is given, cell properties such as padding or a border side decide whether the style counts as a
 * table cell.
 */
#include "import/display.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace orv::import {
namespace {

// The expected choice for one display value. In the table, styleKind is 2 for inline, 1 for values
// converted like a block and 0 exactly where convertFurther is false.
struct DisplayCase {
  const char* value;
  // Empty when the value gives no display code, which alone does not end the conversion: solid
  // stops it, but the misspelt Block goes on as kind 1.
  std::optional<std::uint32_t> code;
  std::uint16_t styleKind;
  bool tableDisplay;
  bool convertFurther;
};

// Every row of the display table, also those the reader's validation never lets through.
constexpr DisplayCase kDisplayCases[] = {
    {"inline", 6, 2, false, true},
    {"block", 7, 1, false, true},
    {"list-item", 23, 1, false, true},
    {"table", 11, 1, true, true},
    {"inline-table", 12, 1, true, true},
    {"table-row", 16, 1, true, true},
    {"table-cell", 19, 1, true, true},
    {"run-in", 8, 0, false, false},
    {"compact", 9, 0, false, false},
    {"marker", 10, 0, false, false},
    {"table-row-group", 13, 0, false, false},
    {"table-header-group", 14, 0, false, false},
    {"table-footer-group", 15, 0, false, false},
    {"table-column-group", 17, 0, false, false},
    {"table-column", 18, 0, false, false},
    {"table-caption", 20, 0, false, false},
    {"none", 21, 0, false, false},
    {"hidden", 22, 0, false, false},
    {"solid", std::nullopt, 0, false, false},  // some other keyword
    {"Block", std::nullopt, 1, false, true},   // no keyword: matched exactly
    {"", std::nullopt, 1, false, true},
};

TEST(ChooseDisplay, EveryRowOfTheDisplayTable) {
  for (const DisplayCase& row : kDisplayCases) {
    css::PropertyValues values;
    values.set(css::prop::kColor, "red");
    // The row with the empty value stands for a style without display. Its colour is no cell
    // property, so the style does not turn into a table cell.
    if (*row.value != '\0') values.set(css::prop::kDisplay, row.value);
    const DisplayChoice choice =
        chooseDisplay(css::ResolvedStyle("x", values), {css::prop::kColor, css::prop::kDisplay});
    EXPECT_EQ(choice.code, row.code) << row.value;
    EXPECT_EQ(choice.styleKind, row.styleKind) << row.value;
    EXPECT_EQ(choice.tableDisplay, row.tableDisplay) << row.value;
    EXPECT_EQ(choice.convertFurther, row.convertFurther) << row.value;
  }
}

TEST(ChooseDisplay, EachCellPropertyAloneMakesATableCellWithoutDisplay) {
  // The longhands: the reader keeps no shorthand.
  const char* const cellProperties[] = {
      "padding-top",         "padding-left",        "padding-right",       "padding-bottom",     "vertical-align",
      "border-bottom-color", "border-bottom-style", "border-bottom-width", "border-left-color",  "border-left-style",
      "border-left-width",   "border-right-color",  "border-right-style",  "border-right-width", "border-top-color",
      "border-top-style",    "border-top-width"};
  for (const char* name : cellProperties) {
    const css::PropertyId property = *css::PropertyIdOf(name);
    css::PropertyValues values;
    // The same value serves for colours, styles and widths alike, so the test expects the presence
    // of the property to be enough.
    values.set(property, "1px");
    const css::ResolvedStyle style("td", values);
    const DisplayChoice choice = chooseDisplay(style, {property});
    // 19 is the code that the keyword table-cell has in the table above.
    EXPECT_EQ(choice.code, std::optional<std::uint32_t>(19)) << name;
    EXPECT_TRUE(choice.tableDisplay) << name;
    // With a display keyword the cell test does not apply.
    values.set(css::prop::kDisplay, "block");
    EXPECT_FALSE(chooseDisplay(style, {property, css::prop::kDisplay}).tableDisplay) << name;
  }
  // Border-collapse and border-spacing share the border prefix but, like margin and text
  // alignment, must not make a cell.
  for (css::PropertyId property :
       {css::prop::kBorderCollapse, css::prop::kBorderSpacing, css::prop::kMarginLeft, css::prop::kTextAlign}) {
    css::PropertyValues values;
    values.set(property, "1px");
    EXPECT_FALSE(chooseDisplay(css::ResolvedStyle("p", values), {property}).tableDisplay)
        << *css::PropertyNameOf(property);
  }
}

}  // namespace
}  // namespace orv::import
