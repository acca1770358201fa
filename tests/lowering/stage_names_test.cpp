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
      {".a { display: flow inline } .b { display: run-in flow } .c { display: block flow list-item } .d { display: 5 }",
       ".a { display: inline }\n.b { display: run-in flow }\n.c { display: block flow list-item }\n"
       ".d { display: 5 }\n"},
      {".a { -webkit-text-decoration: underline; text-decoration: underline }", ".a { text-decoration: underline }\n"},
      {".a { -moz-tab-size: 4 }", ".a { -moz-tab-size: 4 }\n"},
      // A hex escape ending a value keeps a blank of its own, which the escape takes in when read.
      {".a { content: \\e06e}", ".a { content: \\e06e  }\n"},
      // A lowered declaration keeps its name as written.
      {".a { c\\olor: hsl(0 100% 50%); marg\\69 n-left: 1rem; x\\a y: 1rem }",
       ".a { c\\olor: #ff0000; marg\\69 n-left: 12pt; x\\a y: 12pt }\n"},
      {".a { marg\\69\tn: 1rem; marg\\69\nn-top: 1rem; marg\\000069n-left: 1rem }",
       ".a { marg\\69\tn: 12pt; marg\\69\nn-top: 12pt; marg\\000069n-left: 12pt }\n"},
      // A carriage return (with a line feed after it or not) or a form feed ends an escape as well.
      {".a { marg\\69\rn: 1rem; marg\\69\fn-top: 1rem; marg\\69\r\nn-left: 1rem }",
       ".a { marg\\69\rn: 12pt; marg\\69\fn-top: 12pt; marg\\69\r\nn-left: 12pt }\n"},
      {".a { margin-left : 1rem; margin-top\t: 1rem; padding-left\n: 1rem; margin-bottom\r: 1rem; padding-top\f: 1rem; "
       "margin/**/: 1rem }",
       ".a { margin-left: 12pt; margin-top: 12pt; padding-left: 12pt; margin-bottom: 12pt; padding-top: 12pt; "
       "margin: 12pt }\n"},
      // Names too short, or without a second dash, have no prefix.
      {".a { -x: 1rem; ab: 1rem; -webkit: 1rem }", ".a { -x: 12pt; ab: 12pt; -webkit: 12pt }\n"},
      {".a { -webkit-box-sizing: border-box; -ms-text-size-adjust: 100% }",
       ".a { -webkit-box-sizing: border-box; -ms-text-size-adjust: 100% }\n"},
  };
  expectLowered(cases);
}

TEST(StageValues, CurrentColorIsTheRulesOwnLastColour) {
  const GoldenCase cases[] = {
      {".a { color: red; border-color: currentColor }", ".a { color: red; border-color: red }\n"},
      {".a { color: red; color: blue; border-color: currentColor }",
       ".a { color: red; color: blue; border-color: blue }\n"},
      {".a { color: #f008; border: 1px solid currentColor }",
       ".a { color: rgba(255,0,0,0.5333); border: 1px solid rgba(255,0,0,0.5333) }\n"},
      {".a { color: hsl(0 100% 50%); border-color: currentcolor }", ".a { color: #ff0000; border-color: #ff0000 }\n"},
      {".a { color: rgb(1, 2, 3); border-color: currentColor }",
       ".a { color: rgb(1, 2, 3); border-color: rgb(1, 2, 3) }\n"},
      // Without a colour of its own that the stage reads, currentColor drops its declaration.
      {".a { color: color(srgb 1 0 0); border-color: currentColor }", ".a { color: color(srgb 1 0 0) }\n"},
      {".a { color: foo(1 2 3); border-color: currentColor }", ".a { color: foo(1 2 3) }\n"},
      {".a { color: red blue; border-color: currentColor }", ".a { color: red blue }\n"},
      {".a { color: currentColor; border-color: currentColor }", ".a {}\n"},
      {".a { border-color: currentColor }", ".a {}\n"},
  };
  expectLowered(cases);
}

TEST(StageValues, RemFromTheRootSizeAndEmFromTheRulesOwnAbsoluteSize) {
  const GoldenCase cases[] = {
      {":root { font-size: 10pt } .a { margin: 1rem }", ":root { font-size: 10pt }\n.a { margin: 10pt }\n"},
      {":root { font-size: 125% } .a { margin: 1rem }", ":root { font-size: 125% }\n.a { margin: 15pt }\n"},
      {":root { font-size: 2em } .a { margin: 1rem }", ":root { font-size: 2em }\n.a { margin: 24pt }\n"},
      {":root { font-size: } .a { margin: 1rem }", ":root { font-size: }\n.a { margin: 12pt }\n"},
      {".a { font-size: 10pt; margin: 2em }", ".a { font-size: 10pt; margin: 20pt }\n"},
      {".a { font-size: 16px; padding: 1ex 1ch }", ".a { font-size: 16px; padding: 6pt 6pt }\n"},
      {".a { font-size: 2em; margin: 1em }", ".a { font-size: 2em; margin: 12pt }\n"},
      {".a { font-size: ; margin: 1em }", ".a { font-size:; margin: 12pt }\n"},
      {":root { font-size: var(--missing) } .a { margin: 1rem }", ":root {}\n.a { margin: 12pt }\n"},
      {":root { font-size: 50% 1px } .a { margin: 1rem }", ":root { font-size: 50% 1px }\n.a { margin: 12pt }\n"},
  };
  expectLowered(cases);
}

TEST(StageValues, DeclarationsThatWouldNotReadBackAreDropped) {
  // Each would take in, or break, what is written after it.
  const GoldenCase cases[] = {
      {".a { color: red; content: \"", ".a { color: red }\n"},
      {".a { color: red; content: \"x", ".a { color: red }\n"},
      {".a { color: red; content: \"x\n\" }", ".a { color: red }\n"},
      {".a { color: red; background: url(x", ".a { color: red }\n"},
      {".a { color: red; background: url(x y) }", ".a { color: red }\n"},
      {".a { color: red; margin: calc(1px", ".a { color: red }\n"},
      {".a { color: red; margin: 1px ) }", ".a { color: red }\n"},
      {".a { color: red; content: x\\", ".a { color: red }\n"},
      {".a { color: red; background: url(x) }", ".a { color: red; background: url(x) }\n"},
      {".a url(a b), .b { color: red }", ""},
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
      // The families begin after the size (and its line height), whatever the size is written as.
      {".a { font: large system-ui, Arial }", ".a { font: large Arial }\n"},
      {".a { font: bold large/2 system-ui, Georgia }", ".a { font: bold large/2 Georgia }\n"},
      {".a { font: 120% system-ui, Arial }", ".a { font: 120% Arial }\n"},
      {".a { font: 0 system-ui, Arial }", ".a { font: 0 Arial }\n"},
      {".a { font: calc(1rem) Arial } .b { font: min(1rem, 20pt) Arial, serif }",
       ".a { font: 12pt Arial }\n.b { font: 12pt Arial, serif }\n"},
      {".a { font: max(10pt, 1px) Arial } .b { font: clamp(1pt, 1rem, 20pt) Arial }",
       ".a { font: 10pt Arial }\n.b { font: 12pt Arial }\n"},
      {".a { font: 1rem Arial } .b { font: italic 1rem system-ui }", ".a { font: 12pt Arial }\n.b {}\n"},
      {".a { font: calc(1px + 1) Arial }", ".a {}\n"},
      // Without families: the value lowers as any other.
      {".a { font: menu } .b { font: 1rem } .c { font: 1rem/1.5 } .d { font: 2 system-ui }",
       ".a { font: menu }\n.b { font: 12pt }\n.c { font: 12pt/1.5 }\n.d { font: 2 system-ui }\n"},
      {".a { font: 1rem/ }", ".a { font: 12pt/ }\n"},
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
      // Bytes a control byte leaves behind alone make no selector.
      {"\x01.a \x01, \x01 \x01 { color: red }", ".a { color: red }\n"},
      {":is(.a), \x01 { color: red }", ".a { color: red }\n"},
      // A decoded name that holds other than name characters keeps its escape.
      {".a\\~b, #a\\~b, .a\\^b, :fo\\~o(.a), .x_\\31 y { color: red }",
       ".a\\~b, #a\\~b, .a\\^b, :fo\\~o(.a), .x_1y { color: red }\n"},
      {".a /* x */ .b, .a\r\n.b, .a\f.b, .a\t.b, .a  .b, .b\\~c (d) { color: red }",
       ".a .b, .a .b, .a .b, .a .b, .a .b, .b\\~c (d) { color: red }\n"},
      // An at-keyword or comment marker makes the selector, and so the rule, invalid.
      {".a @x, .b { color: red } .c <!-- { color: red } .d --> { color: red } .e { color: red }",
       ".e { color: red }\n"},
      // "&" outside a nested rule is left to the reader.
      {"&.a { color: red }", "&.a { color: red }\n"},
      {".p>:is(.b, .c), .p+:is(.b,.c), .p~:is(.b, .c) { color: red }",
       ".p>.b, .p>.c, .p+.b, .p+.c, .p~.b, .p~.c { color: red }\n"},
      {".p:is(.b > .c, .d), .p:is(.b + .c), .p:is(.b ~ .c) { color: red }",
       ".p:is(.b > .c, .d), .p:is(.b + .c), .p:is(.b ~ .c) { color: red }\n"},
      {".p:is(.b>.c), .p:is(.d, .b+.c), .p:is(.b~.c) { color: red }",
       ".p:is(.b>.c), .p:is(.d, .b+.c), .p:is(.b~.c) { color: red }\n"},
      // Empty choices are passed over; a list of none stays as written.
      {":is(, .a), :is(), :is(.b), .c: { color: red }", ".a, :is(), .b, .c: { color: red }\n"},
  };
  expectLowered(cases);
  // A zero byte, and an escape of zero, read as U+FFFD, which a name may hold.
  EXPECT_EQ(lowerStyleSheet(std::string_view(".a\\0 b, .c\0d { color: red }", 26), TextEncoding::utf8()),
            ".a\xEF\xBF\xBD"
            "b, .c\xEF\xBF\xBD"
            "d { color: red }\n");

  // Choices that would make more than 64 selectors are kept as written.
  const std::string eight = ":is(.a, .b, .c, .d, .e, .f, .g, .h)";
  const std::string sixtyFour = lowerStyleSheet(eight + eight + " { color: red }", TextEncoding::utf8());
  EXPECT_EQ(std::count(sixtyFour.begin(), sixtyFour.end(), ','), 63) << sixtyFour;
  EXPECT_EQ(lowerStyleSheet(eight + eight + eight + " { color: red }", TextEncoding::utf8()),
            eight + eight + eight + " { color: red }\n");
  std::string exponential;
  for (int i = 0; i < 40; ++i) exponential += ":is(.a, .b)";
  EXPECT_EQ(lowerStyleSheet(exponential + " { color: red }", TextEncoding::utf8()), exponential + " { color: red }\n");
}

}  // namespace
}  // namespace orv::lowering
