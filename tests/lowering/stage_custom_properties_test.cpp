// var() resolved by the cascade of custom properties the stage reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "stage_golden.h"

namespace orv::lowering {
namespace {

TEST(StageCustomProperties, VarResolvesByTheCascadeOfItsSelectorText) {
  const GoldenCase cases[] = {
      // Global ones, from :root, html, body, * and :host.
      {":root { --c: red } .a { color: var(--c) }", ":root {}\n.a { color: red }\n"},
      {"html { --c: red } .a { color: var(--c) }", "html {}\nhtml { display: block }\n.a { color: red }\n"},
      {"* { --c: red } :host { --d: 1pt } .a { color: var(--c); margin: var(--d) }",
       "* {}\n:host {}\n.a { color: red; margin: 1pt }\n"},
      // The rule's own selector text before the global ones; the later of either wins.
      {":root { --c: red } .a { --c: blue } .a { color: var(--c) } .b { color: var(--c) }",
       ":root {}\n.a {}\n.a { color: blue }\n.b { color: red }\n"},
      {".a { color: var(--c) } .a { --c: blue } .a { --c: green }", ".a { color: green }\n.a {}\n.a {}\n"},
      {".a { --c: blue !important } .a { --c: green } .a { color: var(--c) }", ".a {}\n.a {}\n.a { color: blue }\n"},
      {".a { --c: blue } .a { --c: green !important } .a { --c: red } .a { color: var(--c) }",
       ".a {}\n.a {}\n.a {}\n.a { color: green }\n"},
      {".x { --a: var(--b); --b: 1pt } .x { margin: var(--a) }", ".x {}\n.x { margin: 1pt }\n"},
      // Conditional rules only where they match.
      {":root { --c: red } @media screen { :root { --c: blue } } @media print { .a { color: var(--c) } }",
       ":root {}\n.a { color: red }\n"},
      // Nested references resolve the same way; fallbacks, nested ones too.
      {":root { --a: var(--b); --b: 2pt } .x { --b: 3pt } .x { margin: var(--a) } .y { margin: var(--a) }",
       ":root {}\n.x {}\n.x { margin: 3pt }\n.y { margin: 2pt }\n"},
      {".a { color: var(--missing, blue) }", ".a { color: blue }\n"},
      {".a { color: var(--missing, var(--also, green)) }", ".a { color: green }\n"},
      {".a { margin: var(--missing,) 1pt }", ".a { margin: 1pt }\n"},
      {":root { --w: 1pt } .a { border: var(--w) solid var(--c, red) }", ":root {}\n.a { border: 1pt solid red }\n"},
      // An @property's initial value, where nothing declares the property.
      {"@property --c { syntax: '<color>'; inherits: false; initial-value: teal } .a { color: var(--c) }",
       ".a { color: teal }\n"},
      {"@property --c { .x { initial-value: red } initial-value: teal } .a { color: var(--c) }",
       ".a { color: teal }\n"},
      {"@property --c { initial-value: teal } :root { --c: navy } .a { color: var(--c) }",
       ":root {}\n.a { color: navy }\n"},
      // Without a block or a name, an @property gives nothing.
      {"@property --x; @property { initial-value: red } @property 5 { initial-value: red } .a { color: var(--x, blue) "
       "}",
       ".a { color: blue }\n"},
      // Invalid at computed-value time: the declaration goes, the others stay.
      {".a { color: var(--missing); margin: 1pt }", ".a { margin: 1pt }\n"},
      {":root { --a: var(--b); --b: var(--a) } .x { color: var(--a); margin: 1pt }", ":root {}\n.x { margin: 1pt }\n"},
      {":root { --a: var(--a) } .x { color: var(--a, red) }", ":root {}\n.x { color: red }\n"},
      {".a { color: var(bad) }", ".a {}\n"},
      {".a { color: var(); margin: var(5) }", ".a {}\n"},
      // A fallback holding a ";" would end the declaration it is written into.
      {".a { color: var(--m, red; margin: 1pt); padding: 1pt }", ".a { padding: 1pt }\n"},
      {":root { --empty: ; } .a { color: var(--empty); margin: var(--empty) 1pt }", ":root {}\n.a { margin: 1pt }\n"},
      // !important stays with the declaration.
      {":root { --c: red } .a { color: var(--c) !important }", ":root {}\n.a { color: red !important }\n"},
  };
  expectLowered(cases);
}

TEST(StageCustomProperties, WhatTheSelectorTextLeavesWithoutValueComesFromRulesMatchingItsElement) {
  const GoldenCase cases[] = {
      // Rules of one compound whose simple selectors are all in the subject compound.
      {".btn { --c: red } .btn:hover { color: var(--c) }", ".btn {}\n.btn:hover { color: red }\n"},
      {".btn { --c: red } .check:checked + .btn { color: var(--c) }",
       ".btn {}\n.check:checked + .btn { color: red }\n"},
      {".btn { --c: red } .active { --m: 1pt } .btn.active { color: var(--c); margin: var(--m) }",
       ".btn {}\n.active {}\n.btn.active { color: red; margin: 1pt }\n"},
      {"p { --c: red } p.lead { color: var(--c) }",
       "p {}\np { display: block }\np.lead { color: red }\np.lead { display: block }\n"},
      {".a, .b { --c: red } .b:hover { color: var(--c) }", ".a, .b {}\n.b:hover { color: red }\n"},
      {".a { --c: red } .a::before { color: var(--c) }", ".a {}\n.a::before { color: red }\n"},
      // Among them the cascade decides: importance, then specificity, then the later.
      {".b.c { --c: blue } .b { --c: red } .b.c:hover { color: var(--c) }",
       ".b.c {}\n.b {}\n.b.c:hover { color: blue }\n"},
      {".a { --c: red } .b { --c: blue } .a.b:hover { color: var(--c) }", ".a {}\n.b {}\n.a.b:hover { color: blue }\n"},
      {".a { --c: red !important } .b { --c: blue } .a.b:hover { color: var(--c) }",
       ".a {}\n.b {}\n.a.b:hover { color: red }\n"},
      {".a:not(#y) { --c: blue } #x { --c: red } .a#x:not(#y):hover { color: var(--c) }",
       ".a:not(#y) {}\n#x {}\n.a#x:not(#y):hover { color: blue }\n"},
      // Then ancestors, those before a descendant or child combinator, the nearest first; not
      // siblings.
      {".nav { --c: red } .bar { --c: blue } .nav .bar .link { color: var(--c) }",
       ".nav {}\n.bar {}\n.nav .bar .link { color: blue }\n"},
      {".nav { --c: red } .nav > .link:hover { color: var(--c) }", ".nav {}\n.nav > .link:hover { color: red }\n"},
      {".a { --c: red } .a + .b { color: var(--c) } .a ~ .b .c { color: var(--c) }",
       ".a {}\n.a + .b {}\n.a ~ .b .c {}\n"},
      {".m { --c: red } .m > .n ~ .o + .p:hover { color: var(--c) }",
       ".m {}\n.m > .n ~ .o + .p:hover { color: red }\n"},
      {".k { --c: #102030 } .k .l { color: var(--c); border-bottom-color: currentColor }",
       ".k {}\n.k .l { color: #102030; border-bottom-color: #102030 }\n"},
      // Simple selectors as written: brackets and strings, escapes, functions whole.
      {"[data-x=\"a b\"] { --c: red } .y[data-x=\"a b\"]:hover { color: var(--c) }",
       "[data-x=\"a b\"] {}\n.y[data-x=\"a b\"]:hover { color: red }\n"},
      {".a\\:b { --c: red } .a\\:b:hover { color: var(--c) }", ".a\\:b {}\n.a\\:b:hover { color: red }\n"},
      {".x:not(.a .b) { --c: red } .x:not(.a .b).z { color: var(--c) }",
       ".x:not(.a .b) {}\n.x:not(.a .b).z { color: red }\n"},
      // A selector with a namespace is not read as compounds: it gets nothing.
      {"ns|p { --c: red } ns|p:hover { color: var(--c) }", "ns|p {}\nns|p:hover {}\n"},
      // Values resolve where they are declared, with that rule's own matching rules.
      {".a { --d: red } .a.b { --c: var(--d) } .x { --d: blue } .a.b:hover { color: var(--c) }",
       ".a {}\n.a.b {}\n.x {}\n.a.b:hover { color: red }\n"},
      // A value invalid where it wins stays invalid; rules that may not match give nothing.
      {".a { --c: red } .a.b { --c: var(--missing) } .a.b:hover { color: var(--c) }",
       ".a {}\n.a.b {}\n.a.b:hover {}\n"},
      {".btn-primary { --c: red } .a.b { --c: red } .a .b { --c: red } .btn:hover, .a:hover, .b:hover { color: "
       "var(--c) }",
       ".btn-primary {}\n.a.b {}\n.a .b {}\n.btn:hover {}\n.a:hover {}\n.b:hover {}\n"},
      // Where the selector text's own cascade gives a value, a fallback included, it stands.
      {":root { --c: green } .btn { --c: red } .btn:hover { color: var(--c) }",
       ":root {}\n.btn {}\n.btn:hover { color: green }\n"},
      {".btn { --c: red } .btn:hover { color: var(--c, blue) }", ".btn {}\n.btn:hover { color: blue }\n"},
      {".a { --c: red } .a:hover { --c: var(--c) } .a:hover { color: var(--c) }", ".a {}\n.a:hover {}\n.a:hover {}\n"},
      // A fallback without a value of its own leaves the reference to the matching rules.
      {".a { --c: red } .a:hover { color: var(--c, var(--none)) }", ".a {}\n.a:hover { color: red }\n"},
      // A compound of more simple selectors than are looked up as subsets gets nothing; rules
      // whose selector is no compound, or one of more simple selectors, are not among those looked up.
      {".a { --c: red } ns|a { --c: blue } .a.b.c.d.e.f.g.h.i { --c: blue } .a:hover { color: var(--c) }",
       ".a {}\nns|a {}\n.a.b.c.d.e.f.g.h.i {}\n.a:hover { color: red }\n"},
      {".a { --c: red } .a.b.c.d.e.f.g.h.i:hover { color: var(--c) }", ".a {}\n.a.b.c.d.e.f.g.h.i:hover {}\n"},
  };
  expectLowered(cases);
}

// The selector is read to the end, through strings, escapes, brackets and functions, to find
// .k in its subject's compound; where it does not read so, .k's value is not its.
TEST(StageCustomProperties, TheSubjectsCompoundIsReadThroughEverySimpleSelector) {
  const struct {
    const char* selector;
    const char* lowered;  // the selector as the stage writes it
    bool matched;
  } rows[] = {
      {".k[title=\"a\\\" ]b\"]:hover", ".k[title=\"a\\\" ]b\"]:hover", true},
      {".k[title='x']:hover", ".k[title='x']:hover", true},
      {".k[x=\"a(b\"]:hover", ".k[x=\"a(b\"]:hover", true},
      {".k:not([a], .b):hover", ".k:not([a], .b):hover", true},
      {".k:not(.a .b, .c):hover", ".k:not(.a .b, .c):hover", true},
      {".k:not(.a, #b):hover", ".k:not(.a, #b):hover", true},
      {".k:nth-child(2n + 1)", ".k:nth-child(2n + 1)", true},
      {".k:nth-child(2n+1 of .x)", ".k:nth-child(2n+1 of .x)", true},
      {".k::before", ".k::before", true},
      {".k:first-line", ".k:first-line", true},
      {".k:hover::after", ".k:hover::after", true},
      {".k:where(.a):hover", ".k.a:hover", true},
      {".k.\\4B x:hover", ".k.Kx:hover", true},
      {".k.\\6b:hover", ".k.k:hover", true},
      {".k.\\g:hover", ".k.g:hover", true},
      {".k.x\\ y:hover", ".k.x\\ y:hover", true},
      {"_x.k:hover", "_x.k:hover", true},
      {"\xC3\x89.k:hover", "\xC3\x89.k:hover", true},
      {".p\t.k:hover", ".p .k:hover", true},
      // Hex escapes the stage keeps, each with the white space that ends it, or six digits.
      {".k.a\\3A b:hover", ".k.a\\3A b:hover", true},
      {".k.a\\3a\tb:hover", ".k.a\\3a\tb:hover", true},
      {".k.a\\3A\r\nb:hover", ".k.a\\3A\r\nb:hover", true},
      {".k.a\\3A\fb:hover", ".k.a\\3A\fb:hover", true},
      {".k.a\\00003Ab:hover", ".k.a\\00003Ab:hover", true},
      {".k.a\\3A:hover", ".k.a\\3A:hover", true},
      {"\\3A x.k:hover", "\\3A x.k:hover", true},
      {".k[x=\"\\3A\"]:hover", ".k[x=\"\\3A\"]:hover", true},
      {".k:", ".k:", false},
      {".k.:hover", ".k.:hover", false},
      {".k#:hover", ".k#:hover", false},
      {".k:not(.a|b):hover", ".k:not(.a|b):hover", false},
      // A namespace or column combinator, an empty or cut argument list, arguments nested too deep.
      {".k|x", ".k|x", false},
      {".k:not()", ".k:not()", false},
      {".k:not(.a,)", ".k:not(.a,)", false},
      {".k:not(,.a)", ".k:not(,.a)", false},
  };
  for (const auto& row : rows) {
    const std::string lowered =
        std::string(".k {}\n") + row.lowered + (row.matched ? " { color: #00ff00 }\n" : " {}\n");
    EXPECT_EQ(lowerStyleSheet(std::string(".k { --c: #00ff00 } ") + row.selector + " { color: var(--c) }",
                              TextEncoding::utf8()),
              lowered)
        << row.selector;
  }
  std::string deep = ".k:has(";
  for (int i = 0; i < 33; ++i) deep += ":is(";
  deep += ".a" + std::string(34, ')');
  EXPECT_EQ(lowerStyleSheet(".k { --c: #00ff00 } " + deep + " { color: var(--c) }", TextEncoding::utf8()),
            ".k {}\n" + deep + " {}\n");
  // A rule of more than one compound certainly matches no element; simple selectors of any
  // length are told apart.
  EXPECT_EQ(lowerStyleSheet(".k .x { --c: red } .k.x:hover { color: var(--c) }", TextEncoding::utf8()),
            ".k .x {}\n.k.x:hover {}\n");
  const std::string longName = ".k." + std::string(130, 'l') + ".m";
  EXPECT_EQ(
      lowerStyleSheet(longName + " { --c: #00ff00 } " + longName + ":hover { color: var(--c) }", TextEncoding::utf8()),
      longName + " {}\n" + longName + ":hover { color: #00ff00 }\n");
  // A selector whose brackets do not close in order is none.
  EXPECT_EQ(lowerStyleSheet(".k { --c: #00ff00 } .k:nth-child(2]):hover { color: var(--c) }", TextEncoding::utf8()),
            ".k {}\n");
}

TEST(StageCustomProperties, AGroupIsSplitWhereItsSelectorsResolveApart) {
  const GoldenCase cases[] = {
      {".a { --c: blue } .a, .b { color: var(--c, red); margin: 1pt }",
       ".a {}\n.a { color: blue; margin: 1pt }\n.b { color: red; margin: 1pt }\n"},
      {".a, .b { margin: 1pt }", ".a, .b { margin: 1pt }\n"},
  };
  expectLowered(cases);
}

TEST(StageCustomProperties, HostileChainsAndCyclesAreBounded) {
  // A chain of a thousand references, a ring of a thousand, and values doubling at each step.
  std::string css = ":root {";
  for (int i = 0; i < 1000; ++i) css += " --c" + std::to_string(i) + ": var(--c" + std::to_string(i + 1) + ");";
  css += " --c1000: 1pt;";
  for (int i = 0; i < 1000; ++i)
    css += " --r" + std::to_string(i) + ": var(--r" + std::to_string((i + 1) % 1000) + ");";
  css += " --d0: x;";
  for (int i = 1; i < 60; ++i)
    css +=
        " --d" + std::to_string(i) + ": var(--d" + std::to_string(i - 1) + ") var(--d" + std::to_string(i - 1) + ");";
  css += " }";
  for (int i = 0; i < 1000; ++i)
    css += " .s" + std::to_string(i) + " { margin: var(--c" + std::to_string(i) + "); color: var(--r" +
           std::to_string(i) + "); width: var(--d59) }";
  const std::string lowered = lowerStyleSheet(css, TextEncoding::utf8());
  EXPECT_LT(lowered.size(), 64 * css.size());
  // Near the end of the chain the value is found; the ring and the doubled value never are.
  EXPECT_NE(lowered.find(".s999 { margin: 1pt }"), std::string::npos);
  EXPECT_EQ(lowered.find("color"), std::string::npos);
  EXPECT_EQ(lowered.find("width"), std::string::npos);

  // A value past 16 kB is none; and substitution stops once it has made its allowance.
  const std::string big(20000, 'x');
  EXPECT_EQ(lowerStyleSheet(":root { --big: " + big + " } .a { content: var(--big) }", TextEncoding::utf8()),
            ":root {}\n.a {}\n");
  std::string many = ":root { --v: " + std::string(10000, 'y') + " }";
  for (int i = 0; i < 200; ++i) many += " .m" + std::to_string(i) + " { content: var(--v) }";
  const std::string substituted = lowerStyleSheet(many, TextEncoding::utf8());
  EXPECT_NE(substituted.find(".m0 { content: yyy"), std::string::npos);
  EXPECT_NE(substituted.find(".m199 {}"), std::string::npos);
  // Sixteen times the text and a megabyte, and what the text keeps of its own.
  EXPECT_LT(substituted.size(), 17 * many.size() + (std::size_t{1} << 20));
}

TEST(StageCustomProperties, MatchingRulesAreLookedUpWithinABound) {
  // Three thousand ancestors, each declaring a property of its own, and a rule referring to
  // each of them: the nearest is found, and the walk for the others stops within the budget.
  constexpr int kAncestors = 3000;
  std::string css;
  std::string selector;
  std::string declarations;
  for (int i = 0; i < kAncestors; ++i) {
    const std::string n = std::to_string(i);
    css += ".a" + n + " { --v" + n + ": 1pt }\n";
    selector += ".a" + n + " ";
    declarations = "margin-top: var(--v" + n + "); " + declarations;
  }
  css += selector + ".x { " + declarations + "}\n";
  const std::string lowered = lowerStyleSheet(css, TextEncoding::utf8());
  EXPECT_LT(lowered.size(), 2 * css.size());
  EXPECT_NE(lowered.find(".x { margin-top: 1pt; margin-top: 1pt"), std::string::npos);

  // Three hundred ancestors of eight long simple selectors each: each lookup reads every subset
  // of them, and the budget runs out within one, and then before the next begins.
  std::string tail;
  for (const char c : std::string_view("bcdefgh")) tail += "." + std::string(100, c);
  std::string eights;
  std::string eightsSelector;
  std::string eightsDeclarations;
  for (int i = 0; i < 300; ++i) {
    const std::string n = std::to_string(i);
    eights += ".a" + n + tail + " { --v" + n + ": 1pt }\n";
    eightsSelector += ".a" + n + tail + " ";
    eightsDeclarations = "margin-top: var(--v" + n + "); " + eightsDeclarations;
  }
  eights += eightsSelector + ".x { " + eightsDeclarations + "}\n";
  const std::string eightsLowered = lowerStyleSheet(eights, TextEncoding::utf8());
  EXPECT_LT(eightsLowered.size(), 2 * eights.size());
  EXPECT_NE(eightsLowered.find(".x { margin-top: 1pt; margin-top: 1pt"), std::string::npos);
}

TEST(StageCustomProperties, ManyRulesOfOneCompoundAreLookedUpWithinABound) {
  // The 720 orders of six classes, each a rule of its own, and 3000 rules whose compounds hold
  // them all: the first find the latest of them; what they would gather in all stays bounded.
  std::string css;
  std::string classes = "abcdef";
  int order = 0;
  do {
    for (const char c : classes) css += std::string(".") + c;
    css += " { --p: " + std::to_string(order++) + "pt }\n";
  } while (std::next_permutation(classes.begin(), classes.end()));
  for (int i = 0; i < 3000; ++i) css += ".a.b.c.d.e.f.x" + std::to_string(i) + " { margin-top: var(--p) }\n";
  const std::string lowered = lowerStyleSheet(css, TextEncoding::utf8());
  EXPECT_LT(lowered.size(), 2 * css.size());
  EXPECT_NE(lowered.find(".a.b.c.d.e.f.x0 { margin-top: 719pt }"), std::string::npos);
}

}  // namespace
}  // namespace orv::lowering
