// Conditional and other at-rules: what a printed A4 portrait page gets of them.
#include <gtest/gtest.h>

#include <string>

#include "stage_golden.h"

namespace orv::lowering {
namespace {

// Whether the rule inside "@media QUERY { ... }" is kept.
bool mediaKeeps(const std::string& query) {
  return lowerStyleSheet("@media " + query + " { .in { color: red } }", TextEncoding::utf8()) == ".in { color: red }\n";
}

TEST(StageMedia, QueriesAreEvaluatedForPrintOnAnA4PortraitPage) {
  const struct {
    const char* query;
    bool matches;
  } rows[] = {
      {"print", true},
      {"all", true},
      {"PRINT", true},
      {"screen", false},
      {"speech", false},
      {"only print", true},
      {"not screen", true},
      {"not print", false},
      {"screen, print", true},
      {"screen, tv", false},
      {"print and (orientation: portrait)", true},
      {"(orientation: landscape)", false},
      {"(color)", true},
      {"(monochrome)", false},
      {"(prefers-color-scheme: light)", true},
      {"(prefers-color-scheme: dark)", false},
      {"(prefers-reduced-motion: no-preference)", true},
      {"(prefers-reduced-motion: reduce)", false},
      {"(hover: none)", true},
      {"(hover: hover)", false},
      {"(pointer: none)", true},
      {"(pointer: fine)", false},
      {"(min-resolution: 2dppx)", false},
      {"(-webkit-min-device-pixel-ratio: 2)", false},
      {"not (color)", false},
      {"not (hover: hover)", true},
      {"(color) and (hover: none)", true},
      {"(color) and (hover: hover)", false},
      {"(hover: hover) or (color)", true},
      {"(color) and (hover: none) or (color)", false},  // and and or unmixed: no query
      {"print and (unknown: 1)", false},
      {"not print and (unknown: 1)", true},  // an unknown feature is false, and so is the query it ends
      {"screen and", false},
      {"((color))", true},
      {"", true},
  };
  for (const auto& row : rows) EXPECT_EQ(mediaKeeps(row.query), row.matches) << "@media " << row.query;
}

TEST(StageMedia, LengthsAndRatiosAgainstThePage) {
  // The page is 793.7 x 1122.5 px; em and rem in a query are 16px.
  const struct {
    const char* query;
    bool matches;
  } rows[] = {
      {"(min-width: 768px)", true},        {"(min-width: 794px)", false},      {"(max-width: 576px)", false},
      {"(max-width: 210mm)", true},        {"(width: 210mm)", true},           {"(height: 297mm)", true},
      {"(min-height: 30cm)", false},       {"(min-width: 49em)", true},        {"(min-width: 50rem)", false},
      {"(width >= 700px)", true},          {"(width < 700px)", false},         {"(700px <= width)", true},
      {"(400px <= width <= 800px)", true}, {"(400px < width < 700px)", false}, {"(min-aspect-ratio: 1/2)", true},
      {"(min-aspect-ratio: 1/1)", false},  {"(max-aspect-ratio: 3/4)", true},  {"print and (max-width: 0)", false},
  };
  for (const auto& row : rows) EXPECT_EQ(mediaKeeps(row.query), row.matches) << "@media " << row.query;
}

TEST(StageAtRules, MatchingBlocksAreUnwrappedInOrderAndTheRestRemoved) {
  const GoldenCase cases[] = {
      {".a { color: blue } @media print { .a { color: black } } .b { color: red }",
       ".a { color: blue }\n.a { color: black }\n.b { color: red }\n"},
      {"@media screen { .a { color: red } } .b { color: blue }", ".b { color: blue }\n"},
      {"@media print { @media (color) { .a { color: red } } @media screen { .b { color: red } } .c { color: red } }",
       ".a { color: red }\n.c { color: red }\n"},
      {"@supports (display: block) { .a { color: red } }", ".a { color: red }\n"},
      {"@supports (display: grid) { .a { color: red } }", ".a { color: red }\n"},
      {"@supports (display: frobnicate) { .a { color: red } } .b { color: red }", ".b { color: red }\n"},
      {"@supports (gap: 1rem) { .a { color: red } }", ""},
      {"@supports not (gap: 1rem) { .a { color: red } }", ".a { color: red }\n"},
      {"@supports (color: red) and (margin: 1pt auto) { .a { color: red } }", ".a { color: red }\n"},
      {"@supports (gap: 1rem) or (color: red) { .a { color: red } }", ".a { color: red }\n"},
      {"@supports selector(:has(a)) { .a { color: red } }", ".a { color: red }\n"},
      {"@supports (--x: 1) { .a { color: red } }", ".a { color: red }\n"},
      {"@supports font-tech(color-COLRv1) { .a { color: red } }", ""},
      {"@container (min-width: 1px) { .a { color: red } } .b { color: red }", ".b { color: red }\n"},
      {"@import url(x.css); @charset \"utf-8\"; @namespace svg url(http://www.w3.org/2000/svg); .a { color: red }",
       ".a { color: red }\n"},
      {"@font-face { font-family: X; src: url(x.woff) } @page { margin: 1cm } @counter-style c { symbols: a }", ""},
      {"@keyframes k { from { opacity: 0 } to { opacity: 1 } } @-webkit-keyframes k { to { opacity: 1 } } .a {}",
       ".a {}\n"},
      {"@unknown x { .a { color: red } } @media print { @font-face { font-family: Y } .b { color: red } }",
       ".b { color: red }\n"},
  };
  expectLowered(cases);
}

TEST(StageAtRules, LayersComeInLayerOrderBeforeTheUnlayeredRules) {
  const GoldenCase cases[] = {
      {".u { color: green } @layer b { .x { color: blue } } @layer a { .x { color: red } }",
       ".x { color: blue }\n.x { color: red }\n.u { color: green }\n"},
      {"@layer a, b; @layer b { .x { color: blue } } @layer a { .x { color: red } }",
       ".x { color: red }\n.x { color: blue }\n"},
      {"@layer a { .p { color: red } } @layer b { .q { color: red } } @layer a { .r { color: red } }",
       ".p { color: red }\n.r { color: red }\n.q { color: red }\n"},
      {"@layer { .anonymous { color: red } } .u { color: blue }", ".anonymous { color: red }\n.u { color: blue }\n"},
      {"@media print { @layer x { .m { color: red } } } @layer x { .n { color: red } }",
       ".m { color: red }\n.n { color: red }\n"},
      {"@media screen { @layer s; } @layer t { .t { color: red } } @layer s { .s { color: red } }",
       ".t { color: red }\n.s { color: red }\n"},
  };
  expectLowered(cases);
}

}  // namespace
}  // namespace orv::lowering
