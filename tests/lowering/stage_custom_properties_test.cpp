// var() resolved by the cascade of custom properties the stage reads.
#include <gtest/gtest.h>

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
      {"@property --c { initial-value: teal } :root { --c: navy } .a { color: var(--c) }",
       ":root {}\n.a { color: navy }\n"},
      // Invalid at computed-value time: the declaration goes, the others stay.
      {".a { color: var(--missing); margin: 1pt }", ".a { margin: 1pt }\n"},
      {":root { --a: var(--b); --b: var(--a) } .x { color: var(--a); margin: 1pt }", ":root {}\n.x { margin: 1pt }\n"},
      {":root { --a: var(--a) } .x { color: var(--a, red) }", ":root {}\n.x { color: red }\n"},
      {".a { color: var(bad) }", ".a {}\n"},
      // A fallback holding a ";" would end the declaration it is written into.
      {".a { color: var(--m, red; margin: 1pt); padding: 1pt }", ".a { padding: 1pt }\n"},
      {":root { --empty: ; } .a { color: var(--empty); margin: var(--empty) 1pt }", ":root {}\n.a { margin: 1pt }\n"},
      // !important stays with the declaration.
      {":root { --c: red } .a { color: var(--c) !important }", ":root {}\n.a { color: red !important }\n"},
  };
  expectLowered(cases);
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
}

}  // namespace
}  // namespace orv::lowering
