/*
 * Chooses from a style's display value which kind of record it becomes, which display code it
 * carries, whether it counts as table-like and whether its conversion goes on. A display keyword
 * is looked up in a fixed table of rows. Without one, the style is a paragraph, or a table cell if
 * it has a value for a padding, border or vertical-align property.
 */
#include "import/display.h"

#include <algorithm>
#include <array>

#include "hostformat/style_record.h"

namespace orv::import {
namespace {

// Shared by the table-cell row and the fallback for styles without a display keyword, so both give
// the same code.
constexpr std::uint32_t kTableCellCode = 19;

// One display keyword and its outcome. tableDisplay is set just for table, inline-table, table-row
// and table-cell; row groups, columns and captions have styleKind 0 instead.
struct DisplayRow {
  css::ValueId keyword;
  std::uint32_t code;
  std::uint16_t styleKind;
  bool tableDisplay;
};

// A row with styleKind 0 stops the conversion after the display item.
constexpr std::array kDisplayRows{
    DisplayRow{css::val::kInline, 6, record::kCharacterStyle, false},
    DisplayRow{css::val::kBlock, 7, record::kParagraphStyle, false},
    DisplayRow{css::val::kListItem, 23, record::kParagraphStyle, false},
    DisplayRow{css::val::kTable, 11, record::kParagraphStyle, true},
    DisplayRow{css::val::kInlineTable, 12, record::kParagraphStyle, true},
    DisplayRow{css::val::kTableRow, 16, record::kParagraphStyle, true},
    DisplayRow{css::val::kTableCell, kTableCellCode, record::kParagraphStyle, true},
    DisplayRow{css::val::kRunIn, 8, 0, false},
    DisplayRow{css::val::kCompact, 9, 0, false},
    DisplayRow{css::val::kMarker, 10, 0, false},
    DisplayRow{css::val::kTableRowGroup, 13, 0, false},
    DisplayRow{css::val::kTableHeaderGroup, 14, 0, false},
    DisplayRow{css::val::kTableFooterGroup, 15, 0, false},
    DisplayRow{css::val::kTableColumnGroup, 17, 0, false},
    DisplayRow{css::val::kTableColumn, 18, 0, false},
    DisplayRow{css::val::kTableCaption, 20, 0, false},
    DisplayRow{css::val::kNone, 21, 0, false},
    DisplayRow{css::val::kHidden, 22, 0, false},
};

// The properties whose value, without a "display" keyword, makes a style a table cell.
constexpr std::array kCellProperties{
    css::prop::kPaddingTop,        css::prop::kPaddingLeft,       css::prop::kPaddingRight,
    css::prop::kPaddingBottom,     css::prop::kVerticalAlign,     css::prop::kBorderBottomColor,
    css::prop::kBorderBottomStyle, css::prop::kBorderBottomWidth, css::prop::kBorderLeftColor,
    css::prop::kBorderLeftStyle,   css::prop::kBorderLeftWidth,   css::prop::kBorderRightColor,
    css::prop::kBorderRightStyle,  css::prop::kBorderRightWidth,  css::prop::kBorderTopColor,
    css::prop::kBorderTopStyle,    css::prop::kBorderTopWidth};

// Built from the array at compile time, so the quick test and the exact one below cover the same
// properties.
constexpr PropertySet kCellPropertySet = [] {
  PropertySet properties;
  for (const css::PropertyId property : kCellProperties) properties.add(property);
  return properties;
}();

// The declared set must include each property the style has a value for, or a cell would be missed
// by the early return.
bool looksLikeTableCell(const css::ResolvedStyle& style, const PropertySet& declared) {
  // Most styles declare none of them, and then have no value for any.
  if (!declared.intersects(kCellPropertySet)) return false;
  // Being declared is not enough: one of the properties must have a non-empty value.
  return std::any_of(kCellProperties.begin(), kCellProperties.end(),
                     [&style](css::PropertyId property) { return !style.valueOf(property).empty(); });
}

}  // namespace

DisplayChoice chooseDisplay(const css::ResolvedStyle& style, const PropertySet& declared) {
  const css::ValueId display = css::ValueIdOf(style.valueOf(css::prop::kDisplay));
  // With only a padding-top value the result is code 19, a paragraph style, table-like; with no
  // cell property it is a plain paragraph without a code.
  if (display == css::val::kNotAKeyword) {
    const bool cell = looksLikeTableCell(style, declared);
    return DisplayChoice{cell ? std::optional(kTableCellCode) : std::nullopt, record::kParagraphStyle, cell, true};
  }
  // For example, table-caption gives code 20 and style kind 0, which makes the last member false.
  for (const DisplayRow& row : kDisplayRows)
    if (row.keyword == display) return DisplayChoice{row.code, row.styleKind, row.tableDisplay, row.styleKind != 0};
  // Reached by a known keyword that has no row, such as bold.
  return DisplayChoice{};
}

}  // namespace orv::import
