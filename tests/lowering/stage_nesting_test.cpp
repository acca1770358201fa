// Rules nested in rules become plain rules, in the order of the text.
#include <gtest/gtest.h>

#include <string>

#include "stage_golden.h"

namespace orv::lowering {
namespace {

TEST(StageNesting, NestedRulesAreFlattenedInOrder) {
  const GoldenCase cases[] = {
      {".a { color: red; .b { color: blue } }", ".a { color: red }\n.a .b { color: blue }\n"},
      {".a { &:hover { color: blue } & > .c { color: red } }", ".a:hover { color: blue }\n.a > .c { color: red }\n"},
      {".a { > .c { color: red } + .d { color: red } }", ".a > .c { color: red }\n.a + .d { color: red }\n"},
      {".a { .x & { color: red } }", ".x .a { color: red }\n"},
      {".a, .b { .c { color: red } }", ".a .c, .b .c { color: red }\n"},
      {".a { .b, .c { color: red } }", ".a .b, .a .c { color: red }\n"},
      // Declarations after a nested rule come after it.
      {".a { color: red; .b { color: blue } margin: 1pt }",
       ".a { color: red }\n.a .b { color: blue }\n.a { margin: 1pt }\n"},
      {".a { .b { .c { color: red } } }", ".a .b .c { color: red }\n"},
      {".a { @media print { color: red } @media screen { color: blue } }", ".a { color: red }\n"},
      {".a { @media print { .b { color: red } } }", ".a .b { color: red }\n"},
      // A parent of several compounds joined inside a compound keeps its meaning through :is().
      {".a .b { .c& { color: red } &.d { color: blue } }", ".c:is(.a .b) { color: red }\n.a .b.d { color: blue }\n"},
      {".only { .nested { color: red } }", ".only .nested { color: red }\n"},
  };
  expectLowered(cases);
}

TEST(StageNesting, HostileNestingIsBounded) {
  // Ten thousand nested blocks: the outer ones are flattened, the deepest dropped.
  std::string deep;
  for (int i = 0; i < 10000; ++i) deep += ".n { color: red; ";
  for (int i = 0; i < 10000; ++i) deep += "} ";
  const std::string lowered = lowerStyleSheet(deep, TextEncoding::utf8());
  EXPECT_LT(lowered.size(), 100000u);
  EXPECT_EQ(lowered.substr(0, 19), ".n { color: red }\n.");

  // Groups that multiply at every level are joined through :is() once they would be too many.
  std::string wide;
  for (int i = 0; i < 20; ++i) wide += ".p" + std::to_string(i) + ", .q" + std::to_string(i) + " { ";
  wide += "color: red";
  for (int i = 0; i < 20; ++i) wide += " }";
  EXPECT_LT(lowerStyleSheet(wide, TextEncoding::utf8()).size(), 200000u);

  // A long selector under parents that each stand for one copy of it: past 16 kB the rule goes.
  const std::string child = "." + std::string(2100, 'c');
  const auto nestedUnder = [&](int parents) {
    std::string css;
    for (int i = 0; i < parents; ++i) css += (i == 0 ? ".p" : ", .p") + std::to_string(i);
    return lowerStyleSheet(css + " { " + child + " { color: red } }", TextEncoding::utf8());
  };
  EXPECT_EQ(nestedUnder(7).substr(0, 4 + child.size()), ".p0 " + child);
  EXPECT_EQ(nestedUnder(8), "");
}

}  // namespace
}  // namespace orv::lowering
