#include "import/display.h"

#include <array>

#include "hostformat/style_record.h"

namespace orv::import {
namespace {

constexpr std::uint32_t kTableCellCode = 19;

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

// True when the style has a value for any of the properties. The properties are constants of
// the call, so each test, inlined whole, is a look at one slot: no loop, no range check.
template <css::PropertyId... Properties>
[[gnu::flatten]] bool HasAnyOf(const css::ResolvedStyle& style) {
  return (... || !style.valueOf(Properties).empty());
}

bool LooksLikeTableCell(const css::ResolvedStyle& style) {
  using namespace css::prop;
  return HasAnyOf<kBorder, kBorderTop, kBorderLeft, kBorderRight, kBorderBottom, kPadding, kPaddingTop, kPaddingLeft,
                  kPaddingRight, kPaddingBottom, kVerticalAlign, kBorderStyle, kBorderBottomColor, kBorderBottomStyle,
                  kBorderBottomWidth, kBorderLeftColor, kBorderLeftStyle, kBorderLeftWidth, kBorderRightColor,
                  kBorderRightStyle, kBorderRightWidth, kBorderTopColor, kBorderTopStyle, kBorderTopWidth>(style);
}

}  // namespace

DisplayChoice chooseDisplay(const css::ResolvedStyle& style) {
  const css::ValueId display = css::ValueIdOf(style.valueOf(css::prop::kDisplay));
  if (display == css::val::kNotAKeyword) {
    const bool cell = LooksLikeTableCell(style);
    return DisplayChoice{cell ? std::optional(kTableCellCode) : std::nullopt, record::kParagraphStyle, cell, true};
  }
  for (const DisplayRow& row : kDisplayRows)
    if (row.keyword == display) return DisplayChoice{row.code, row.styleKind, row.tableDisplay, row.styleKind != 0};
  return DisplayChoice{};
}

}  // namespace orv::import
