/*
 * Generates style sheet text of any length from a fixed set of rule templates, and turns style
 * sheet text into a packed document. The text depends only on the rule count, so a shorter sheet
 * is always the beginning of a longer one. The document is made by importing the text first and
 * packing the records that import delivers.
 */
#include "sample_inputs.h"

#include <array>
#include <stdexcept>
#include <string_view>

#include "properties/call_checks.h"

namespace orvrobust {
namespace {

// "$" stands for the rule's number.
constexpr std::array<std::string_view, 8> kTemplates = {
    "h$ { font: bold 14pt/120% Arial, sans-serif; color: #1f3a5f; margin: 12pt 0 6pt; "
    "text-align: center; page-break-after: avoid }",
    "p.note$ { font-style: italic; border: 1px solid red; padding: 2pt 4pt; background-color: #eee; "
    "line-height: 150%; text-indent: -12pt; margin-left: 24pt; widows: 3; orphans: 3 }",
    "li.step$ { list-style: lower-roman inside; margin-left: 0.5in; font-size: larger }",
    "table.grid$ { display: table; width: 75%; border-collapse: collapse; border-spacing: 2px; "
    "margin-right: auto }",
    "td.cell$ { display: table-cell; vertical-align: top; border-bottom: thin double #000; "
    "padding-left: 3mm; background: rgb(240, 240, 200) }",
    "span.em$ { text-decoration: underline line-through; color: rgb(10%, 20%, 30%); "
    "font-family: 'Times New Roman'; font-weight: 900; font-size: 8pt }",
    "div.box$ { float: left; clear: both; position: relative; z-index: 4; opacity: 0.5; "
    "border-width: 1pt 2pt 3pt 4pt; border-style: dotted dashed; page-break-before: always }",
    "pre.code$, code.inline$ { white-space: pre; font-family: monospace; letter-spacing: 1px; "
    "word-spacing: 2px; text-transform: uppercase; unicode-bidi: embed }",
};

}  // namespace

std::string variedStyleSheet(int rules) {
  std::string css;
  for (int i = 0; i < rules; ++i) {
    // The templates repeat every eight rules, but the number keeps rising: rule 1 gives p.note1
    // and rule 9 takes the same template as p.note9, so no selector occurs twice.
    const std::string_view rule = kTemplates[static_cast<std::size_t>(i) % kTemplates.size()];
    const std::string number = std::to_string(i);
    for (const char c : rule) {
      // Replaces each mark, since a template may hold several: the last one numbers both selectors
      // of its group.
      if (c == '$') {
        css += number;
      } else {
        css += c;
      }
    }
    css += '\n';
  }
  return css;
}

std::vector<std::uint8_t> documentOf(const std::string& css) {
  const orvfuzz::ImportOutcome imported = orvfuzz::importText(css.c_str());
  // Throwing here keeps a failed import from being packed as if it were a document.
  if (imported.code != 0) throw std::runtime_error("the sample style sheet does not import");
  return orvfuzz::documentOfRecords(imported);
}

}  // namespace orvrobust
