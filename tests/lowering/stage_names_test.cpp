// Values and names the filter reads otherwise: CSS-wide keywords, later displays, vendor
// prefixes, platform font families, escapes in selectors, :is() and :where().
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "stage_golden.h"

namespace orv::lowering {
namespace {

TEST(StageNames, KeywordsDisplaysAndPrefixes) {
  const GoldenCase cases[] = {
      {".a { color: inherit; margin: initial; padding: UNSET; float: revert; clear: revert-layer; width: 1pt }",
       ".a { width: 1pt }\n"},
      {".a { display: inline-block } .b { display: inline-flex } .c { display: inline-grid }",
       ".a { display: inline }\n.b { display: inline }\n.c { display: inline }\n"},
      {".a { display: flex } .b { display: GRID } .c { display: flow-root } .d { display: contents }",
       ".a { display: block }\n.b { display: block }\n.c { display: block }\n.d {}\n"},
      {".a { display: inline flow-root } .b { display: block flex } .c { display: table-cell }",
       ".a { display: inline }\n.b { display: block }\n.c { display: table-cell }\n"},
      {".a { -webkit-text-decoration: underline; text-decoration: underline }", ".a { text-decoration: underline }\n"},
      {".a { -moz-tab-size: 4 }", ".a { -moz-tab-size: 4 }\n"},
      // A hex escape ending a value keeps a blank of its own, which the escape takes in when read.
      {".a { content: \\e06e}", ".a { content: \\e06e  }\n"},
      // A lowered declaration keeps its name as written.
      {".a { c\\olor: hsl(0 100% 50%); marg\\69 n-left: 1rem; x\\a y: 1rem }",
       ".a { c\\olor: #ff0000; marg\\69 n-left: 12pt; x\\a y: 12pt }\n"},
      {".a { -webkit-box-sizing: border-box; -ms-text-size-adjust: 100% }",
       ".a { -webkit-box-sizing: border-box; -ms-text-size-adjust: 100% }\n"},
  };
  expectLowered(cases);
}

TEST(StageNames, PlatformAndEmojiFamiliesArePassedOver) {
  const GoldenCase cases[] = {
      {".a { font-family: -apple-system, BlinkMacSystemFont, \"Segoe UI\", Roboto, sans-serif }",
       ".a { font-family: \"Segoe UI\", Roboto, sans-serif }\n"},
      {".a { font-family: system-ui, ui-monospace, Georgia, \"Apple Color Emoji\", 'Segoe UI Emoji', Segoe UI Symbol, "
       "\"Noto Color Emoji\", emoji }",
       ".a { font-family: Georgia }\n"},
      {".a { font-family: system-ui, -apple-system; color: red }", ".a { color: red }\n"},
      {".a { font-family: Georgia, serif }", ".a { font-family: Georgia, serif }\n"},
      {".a { font: bold 12pt/1.5 system-ui, -apple-system, Arial }", ".a { font: bold 12pt/1.5 Arial }\n"},
      {".a { font: 12pt system-ui }", ".a {}\n"},
      {".a { font: italic 10pt Georgia, serif }", ".a { font: italic 10pt Georgia, serif }\n"},
      // A list with an empty entry is no list of families: it stays as written.
      {".a { font-family: -apple-system, \"Segoe UI\", }", ".a { font-family: -apple-system, \"Segoe UI\", }\n"},
      {".a { font-family: , system-ui }", ".a { font-family: , system-ui }\n"},
      {".a { font: 1rem system-ui,, Arial }", ".a { font: 12pt system-ui,, Arial }\n"},
  };
  expectLowered(cases);
}

TEST(StageNames, SelectorsAreDecodedAndExpanded) {
  const GoldenCase cases[] = {
      {".\\35 00px { color: red }", ".500px { color: red }\n"},
      {"#\\31 23, .caf\\e9 { color: red }", "#123, .caf\xC3\xA9 { color: red }\n"},
      // An escape the reader would read as structure stays as written.
      {".sm\\:p-4, .a\\,b { color: red }", ".sm\\:p-4, .a\\,b { color: red }\n"},
      {".a\n\t.b  >  .c { color: red }", ".a .b > .c { color: red }\n"},
      // Each byte that keeps a selector from being written as it stands, beside one that is.
      {".a/**/.b, .c /* x */ .d, .e .f { color: red }", ".a.b, .c .d, .e .f { color: red }\n"},
      {".a\f.b, .c\r\n.d, .e  .f { color: red }", ".a .b, .c .d, .e .f { color: red }\n"},
      {"& .a, .b & { color: red }", "& .a, .b & { color: red }\n"},
      {":is(.a, .b) .c { color: red }", ".a .c, .b .c { color: red }\n"},
      {".x:where(.p, .q):is(.r, .s) { color: red }", ".x.p.r, .x.p.s, .x.q.r, .x.q.s { color: red }\n"},
      {":is(.a, :where(.b, .c)) { color: red }", ".a, .b, .c { color: red }\n"},
      // Arguments that are no compounds inside a compound cannot be joined as text.
      {".x:is(.a .b, .c) { color: red }", ".x:is(.a .b, .c) { color: red }\n"},
      {":not(.a, .b) { color: red }", ":not(.a, .b) { color: red }\n"},
      // A byte 0x01 is a control character the reader drops; it never stands for the parents.
      {".a\x01.b, [title=\"x\x01y\"] { color: red }", ".a.b, [title=\"xy\"] { color: red }\n"},
      {".p { .a\x01 & { color: red } }", ".a .p { color: red }\n"},
  };
  expectLowered(cases);

  // Choices that would make more than 64 selectors are kept as written.
  const std::string eight = ":is(.a, .b, .c, .d, .e, .f, .g, .h)";
  const std::string sixtyFour = lowerStyleSheet(eight + eight + " { color: red }", TextEncoding::Utf8);
  EXPECT_EQ(std::count(sixtyFour.begin(), sixtyFour.end(), ','), 63) << sixtyFour;
  EXPECT_EQ(lowerStyleSheet(eight + eight + eight + " { color: red }", TextEncoding::Utf8),
            eight + eight + eight + " { color: red }\n");
  std::string exponential;
  for (int i = 0; i < 40; ++i) exponential += ":is(.a, .b)";
  EXPECT_EQ(lowerStyleSheet(exponential + " { color: red }", TextEncoding::Utf8), exponential + " { color: red }\n");
}

}  // namespace
}  // namespace orv::lowering
