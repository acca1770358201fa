// What Orv_ImportModern gives, as records: the records Orv_Import makes of the level-2 sheet
// that the modern one stands for; and for a sheet of level-2 constructs only, its own records.
#include <gtest/gtest.h>

#include <string>

#include "import_host.h"
#include "orvcss/orvcss.h"

namespace orvtest {
namespace {

TEST(LoweringRecords, ModernSheetsImportAsTheirLevelTwoForms) {
  // The second text gives the expected records, not the exact lowered text. A rule holding only
  // custom properties stands as an empty rule, print rules are unwrapped and screen rules dropped.
  // Element names gain their display: in "td, .cell" only td gets table-cell, through a rule of
  // its own. With html at 10pt, 2rem is 20pt and calc(1rem + 2pt) is 12pt. In ".\35 00px" the
  // escape is the digit 5 and the space ends it, giving .500px.
  const struct {
    const char* modern;
    const char* levelTwo;
  } rows[] = {
      {":root { --c: #ff0000; --f: Georgia } .a { color: var(--c); font-family: var(--f), serif }",
       ":root {} .a { color: #ff0000; font-family: Georgia, serif }"},
      {".btn { --c: #00ff00 } .nav { --m: 3pt } .btn:hover { color: var(--c) } .nav > .btn.x { margin-top: var(--m) }",
       ".btn {} .nav {} .btn:hover { color: #00ff00 } .nav > .btn.x { margin-top: 3pt }"},
      {"@media print { .a { font-weight: bold } } @media screen { .b { color: red } } .c { color: blue }",
       ".a { font-weight: bold } .c { color: blue }"},
      {"@layer late { .x { color: blue } } @layer early { .x { color: red } } .x { font-style: italic }",
       ".x { color: blue } .x { color: red } .x { font-style: italic }"},
      {"em { font-style: italic } h1 { border-bottom: 1pt solid; font-size: 18pt }",
       "em { font-style: italic; display: inline } h1 { border-bottom: 1pt solid; font-size: 18pt; display: block }"},
      {"td, .cell { padding: 2pt }", "td, .cell { padding: 2pt } td { display: table-cell }"},
      {".a { color: red; .b { color: blue } &:hover { color: green } }",
       ".a { color: red } .a .b { color: blue } .a:hover { color: green }"},
      {".a { display: inline-block } .b { display: flex } .c { display: contents; color: red }",
       ".a { display: inline } .b { display: block } .c { color: red }"},
      {".a { font-family: -apple-system, BlinkMacSystemFont, \"Segoe UI\", Arial; color: inherit }",
       ".a { font-family: \"Segoe UI\", Arial }"},
      {".\\35 00px, :is(.p, .q) { color: red }", ".500px, .p, .q { color: red }"},
      {"@font-face { font-family: X } @keyframes k { to { color: red } } .k { color: red }", ".k { color: red }"},
      {"html { font-size: 10pt } .u { margin-left: 2rem; padding-top: calc(1rem + 2pt); color: hsl(0 100% 50% / 1) }",
       "html { font-size: 10pt; display: block } .u { margin-left: 20pt; padding-top: 12pt; color: #ff0000 }"},
  };
  for (const auto& row : rows) {
    const ImportCall modern = callImportModern(std::string(row.modern));
    const ImportCall expected = callImport(std::string(row.levelTwo));
    // A call that delivers nothing leaves its block empty, so two failed calls would compare equal
    // below; the code checks keep such a row from passing.
    ASSERT_EQ(expected.code, ORV_OK) << row.levelTwo;
    EXPECT_EQ(modern.code, ORV_OK) << row.modern;
    EXPECT_EQ(modern.block, expected.block) << row.modern;
  }
}

TEST(LoweringRecords, ASheetOfLevelTwoConstructsKeepsItsRecords) {
  // The selectors here are classes and an id. An element such as h1 would gain a display in the
  // lowering, as in the rows above, and its record would no longer match the plain import.
  const char* const sheets[] = {
      ".a { color: red; margin-left: 1cm; padding: 2pt 4pt } .b { font: bold 12pt Georgia, serif }"
      " #x { text-align: center; font-size: 1.5em; line-height: 1.2em; width: 2em } .a { color: #336699 }",
      ".title { font-family: 'Times New Roman'; font-size: 14pt; border: 1px solid rgb(10, 20, 30) }\n"
      ".note, .aside { font-style: italic; text-indent: 12pt; color: rgba(0, 0, 0, 0.5) }\n"
      ".list { list-style-type: square; display: list-item } .cell { display: table-cell; top: 1em }",
  };
  for (const char* sheet : sheets) {
    const ImportCall modern = callImportModern(std::string(sheet));
    const ImportCall plain = callImport(std::string(sheet));
    ASSERT_EQ(plain.code, ORV_OK) << sheet;
    EXPECT_EQ(modern.code, ORV_OK) << sheet;
    // Compares whole blocks byte by byte, so the header, the order of the records and each item
    // must agree, including lengths given in em and the repeated .a rule.
    EXPECT_EQ(modern.block, plain.block) << sheet;
  }
}

}  // namespace
}  // namespace orvtest
