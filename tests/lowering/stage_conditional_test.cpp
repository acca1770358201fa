// Conditional and other at-rules: what a printed A4 portrait page gets of them.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>

#include "stage_golden.h"

namespace orv::lowering {
namespace {

// Whether the rule inside "AT_RULE CONDITION { ... }" is kept.
bool keeps(std::string_view atRule, const std::string& condition) {
  // The whole output is compared, so false means that the result differs from that one rule in any
  // way, not just that it is empty.
  return lowerStyleSheet(std::string(atRule) + " " + condition + " { .in { color: red } }", TextEncoding::utf8()) ==
         ".in { color: red }\n";
}
bool mediaKeeps(const std::string& query) { return keeps("@media", query); }
bool supportsKeeps(const std::string& condition) { return keeps("@supports", condition); }

// One line of a table: the text put after the at-rule's name, and whether the rule inside must
// survive.
struct ConditionRow {
  const char* condition;
  bool kept;
};

// EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the message names
// the failing condition.
void expectKept(std::string_view atRule, std::span<const ConditionRow> rows) {
  for (const ConditionRow& row : rows)
    EXPECT_EQ(keeps(atRule, row.condition), row.kept) << atRule << " " << row.condition;
}

// The rows tell false from unknown. A false condition turns true under "not", as "not (hover:
// hover)" does; an unknown one stays unknown and the block goes, as with "not (min-width: foo)".
// An unknown operand still gives way to a deciding one: "(color) or foo(bar)" holds, while
// "(color) and foo(bar)" does not.
TEST(StageMedia, QueriesAreEvaluatedForPrintOnAnA4PortraitPage) {
  // The colour rows fix the page at 8 bits a component: "min-color: 8" holds and 9 does not. "not"
  // before a media type negates the whole query, which differs from "not" before a parenthesis:
  // "not (color) and (color)" is no valid query. In a comma list one matching query is enough.
  const ConditionRow rows[] = {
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
      // A feature alone holds where the page's value is not zero or none.
      {"(width)", true},
      {"(height)", true},
      {"(orientation)", true},
      {"(aspect-ratio)", true},
      {"(prefers-color-scheme)", true},
      {"(grid)", false},
      {"(scan: progressive)", false},
      {"(orientation: portrait landscape)", false},
      {"(min-color: 8)", true},
      {"(min-color: 9)", false},
      {"(color > 2)", true},
      {"(color: 8px)", false},
      // Conditions: and and or over several, unknown neither true nor false.
      {"(color) and (color) and (color)", true},
      {"(color) or (hover: hover)", true},
      {"(hover: hover) or (monochrome)", false},
      {"not ((hover: hover) or (monochrome))", true},
      {"(color) or foo(bar)", true},
      {"(color) and foo(bar)", false},
      {"not ((color) and foo(bar))", false},
      {"(color) and (min-width: foo)", false},
      {"(min-width: foo) and (color)", false},
      {"not ((color) and (min-width: foo))", false},
      {"(hover: hover) or (min-width: foo)", false},
      {"not ((hover: hover) or (min-width: foo))", false},
      {"(min-width: foo) or (color)", true},
      {"(min-width: foo) or (hover: hover)", false},
      {"not ((min-width: foo) or (hover: hover))", false},
      {"(MIN-WIDTH: 700px)", true},
      {"(WIDTH >= 700px)", true},
      {"(min-color: 8 9)", false},
      {"[color]", false},
      {"(color) and [color]", false},
      {"not (min-width: foo)", false},
      {"(not (hover: hover))", true},
      {"not (color) and (color)", false},
      {"(color) foo (color)", false},
      {"(color) and", false},
      {"not", false},
      {"()", false},
      {"(color:)", false},
      {"(5px)", false},
      {"(width 5px)", false},
      // Media types and the words around them.
      {"screen,,print", true},
      {"only", false},
      {"only 5px", false},
      {"and", false},
      {"or (color)", false},
      {"not not", false},
      {"only only", false},
      {"print screen", false},
      {"print and (color) or (hover: none)", false},
  };
  // The rows carry no at-rule name, so the same helper serves the @supports table too.
  expectKept("@media", rows);
}

// Limits are chosen close to the page's size, so that a wrong unit factor flips a row: 49em is
// 784px and fits in 793.7, 50rem is 800px and does not, and 30cm is about 1133.9px against a
// height of 1122.5. The page's ratio is about 0.707, which lies between 1/2 and 3/4.
TEST(StageMedia, LengthsAndRatiosAgainstThePage) {
  // The page is 793.7 x 1122.5 px; em and rem in a query are 16px.
  const ConditionRow rows[] = {
      {"(min-width: 768px)", true},
      {"(min-width: 794px)", false},
      {"(max-width: 576px)", false},
      {"(max-width: 210mm)", true},
      {"(width: 210mm)", true},
      {"(height: 297mm)", true},
      {"(min-height: 30cm)", false},
      {"(min-width: 49em)", true},
      {"(min-width: 50rem)", false},
      {"(width >= 700px)", true},
      {"(width < 700px)", false},
      {"(700px <= width)", true},
      {"(400px <= width <= 800px)", true},
      {"(400px < width < 700px)", false},
      {"(min-aspect-ratio: 1/2)", true},
      {"(min-aspect-ratio: 1/1)", false},
      {"(max-aspect-ratio: 3/4)", true},
      {"print and (max-width: 0)", false},
      {"(min-width: 0)", true},
      {"(min-width: 5)", false},
      {"(min-width: 1px 2px)", false},
      {"(min-width: )", false},
      {"(min-width: foo)", false},
      {"(width = 210mm)", true},
      {"(210mm = width)", true},
      {"(800px > width)", true},
      {"(800px >= width)", true},
      {"(700px > width)", false},
      {"(700px >= width)", false},
      {"(width < = 800px)", false},
      {"(< 800px)", false},
      {"(width 2 < 5px)", false},
      {"(1px < width < 2px < 3px)", false},
      {"(1px < width <)", false},
      {"(width < 1px < 2px)", false},
      {"(foo < 1px)", false},
      {"(width < foo)", false},
      {"(1px < foo)", false},
      {"(foo < width)", false},
      {"(1px < width < foo)", false},
      {"(900px < width < 1000px)", false},
      {"(aspect-ratio > 1/2)", true},
      {"(max-aspect-ratio: 1)", true},
      {"(min-aspect-ratio: 1)", false},
      {"(min-aspect-ratio: 16px/9)", false},
      {"(max-aspect-ratio: 1 2)", false},
      {"(max-aspect-ratio: 1/)", false},
      {"(max-aspect-ratio: 1/a)", false},
      {"(max-aspect-ratio: 1/0)", false},
      {"(max-aspect-ratio: 1/2 3)", false},
      {"(width < )", false},
      {"(1px 2px < width)", false},
      {"(width \u2264 800px)", false},
  };
  expectKept("@media", rows);
}

// Each condition comes with its own outer parentheses, so "((color: red))" is a declaration test
// inside a group, while "color: red" without any is not a condition at all.
TEST(StageSupports, ConditionsHoldWhereTheDeclarationSurvives) {
  // The gap rows rest on the lowering not supporting that property: its test is false, "not" makes
  // it true, and "or" with a selector test that holds rescues it.
  const ConditionRow rows[] = {
      {"((color: red))", true},
      {"(not (gap: 1rem))", true},
      {"(selector(a))", true},
      {"((gap: 1rem) or (selector(a)))", true},
      {"()", false},
      {"(color)", false},
      {"(foo bar)", false},
      {"color: red", false},
      {"", false},
  };
  expectKept("@supports", rows);
}

// The limit is tried on both sides: 32 levels are evaluated and 33 are not. The "not" rows show
// that a condition past the limit is unknown and not merely false, since "not" would turn a false
// one true and keep the block.
TEST(StageConditions, ConditionsNestedPastThirtyTwoParenthesesAreUnknown) {
  // The depth includes the parentheses that hold the feature or declaration itself: nested(2,
  // "color") gives "((color))".
  const auto nested = [](int depth, const char* inner) {
    return std::string(static_cast<std::size_t>(depth), '(') + inner +
           std::string(static_cast<std::size_t>(depth), ')');
  };
  EXPECT_TRUE(mediaKeeps(nested(32, "color")));
  EXPECT_FALSE(mediaKeeps(nested(33, "color")));
  EXPECT_FALSE(mediaKeeps("not " + nested(33, "color")));
  // A declaration test needs its own parentheses, which count as one of the 32.
  EXPECT_TRUE(supportsKeeps(nested(32, "color: red")));
  EXPECT_FALSE(supportsKeeps(nested(33, "color: red")));
  EXPECT_FALSE(supportsKeeps("not " + nested(33, "color: red")));
}

// Each case pairs a sheet with the exact text expected from it, one rule to a line. Rules from a
// matching block take the place the block had among its neighbours, at any nesting: the inner
// "(color)" block comes out before ".c", and the inner screen block leaves nothing.
TEST(StageAtRules, MatchingBlocksAreUnwrappedInOrderAndTheRestRemoved) {
  // A value with var() passes @supports, as it cannot be judged before substitution, whereas
  // calc(1px + 1) adds a length to a number and fails. In the keyframes case ".a {}" survives
  // although it is empty, so removing an at-rule is distinct from removing a rule without
  // declarations.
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
      {"@supports (color: var(--x)) { .a { color: red } }", ".a { color: red }\n"},
      {"@supports (margin: calc(1px + 1)) { .a { color: red } }", ""},
      // Conditional rules without a block hold nothing.
      {"@media print; @supports (color: red); .a { color: red }", ".a { color: red }\n"},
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

// In the flattened text, order takes over the role of layers: at equal specificity the later rule
// wins, so unlayered rules must come last. In the first case ".u" stands first in the source and
// last in the result.
TEST(StageAtRules, LayersComeInLayerOrderBeforeTheUnlayeredRules) {
  // A layer's place is set where its name first appears. "@layer a, b;" puts a first even though
  // b's block comes earlier, and a later block of a joins the rules a already has. A name inside a
  // block that does not match print sets no place: there s comes after t. When a list is invalid
  // the blocks themselves set the order, so after "@layer b, 1a, a;" the block of a, which comes
  // first, stays ahead of b's.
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
      // A layer inside a layer is named after both.
      {"@layer b, a.b; @layer a { @layer b { .x { color: red } } } @layer b { .y { color: blue } }",
       ".y { color: blue }\n.x { color: red }\n"},
      // A block belongs to one layer: one under two names is no layer's.
      {"@layer a, b { .x { color: red } } .y { color: red }", ".y { color: red }\n"},
      // Names are identifiers joined by "."; a list with any other entry is invalid and ignored,
      // as is a block under such a name.
      {"@layer a, , b; @layer b { .x { color: blue } } @layer a { .x { color: red } }",
       ".x { color: blue }\n.x { color: red }\n"},
      {"@layer b, 1a, a; @layer a { .x { color: red } } @layer b { .x { color: blue } }",
       ".x { color: red }\n.x { color: blue }\n"},
      {"@layer; @layer b.c { .x { color: blue } } @layer a { .x { color: red } }",
       ".x { color: blue }\n.x { color: red }\n"},
      {"@layer a. b { .x { color: red } } @layer \"s\" { .s { color: red } } .y { color: red }", ".y { color: red }\n"},
  };
  expectLowered(cases);
}

}  // namespace
}  // namespace orv::lowering
