#include "css/reader/declaration_parser.h"

#include <gtest/gtest.h>

#include <string>

#include "describe.h"

namespace orv::css {
namespace {

TEST(DeclarationParser, Pairs) {
  struct Case {
    const char* name;
    std::string block;
    std::string declarations;
  };
  // font-size accepts any value, so it shows the value exactly as it was handed over.
  const Case cases[] = {
      {"two pairs, no final semicolon", "color: red; font-weight: bold", "color=red; font-weight=bold"},
      {"capitals kept in the value", "COLOR: RED", "color=RED"},
      {"no colon", "color red", ""},
      {"no name", ": red", ""},
      {"no value", "color:;color: ", ""},
      {"priority marker refused by colour test", "color: red !important", ""},
      {"priority word kept where anything goes", "font-size: 12pt !important", "font-size=12pt important"},
      {"every blank kept inside", "font-size: a  b", "font-size=a  b"},
      {"leading blanks dropped, trailing trimmed", "font-size:   12pt   ", "font-size=12pt"},
      {"only the first colon separates", "font-size: a:b::c", "font-size=abc"},
      {"characters of no class dropped", "font-size: a_b+c=d\\e[f]!g", "font-size=abcdefg"},
      {"bytes above 127 dropped", "font-s\xe9ize: x\xe9y", "font-size=xy"},
      {"blank inside a name joins it", "font size: 12pt", ""},
      {"star in front of a name", "*color: red", ""},
      {"semicolon inside quotes ends the pair", "font-size: \"a;b\"", "font-size=\"a"},
      {"same property twice", "color: red; color: blue", "color=red; color=blue"},
      {"semicolon in front of the name", "x;color: red", "color=red"},
      {"semicolon only", ";", ""},
  };
  Arena arena;
  DeclarationParser parser;
  DeclarationList declarations(arena);
  for (const Case& c : cases) {
    ASSERT_TRUE(parser.ParseDeclarationBlock(c.block, declarations)) << c.name;
    EXPECT_EQ(test::Describe(declarations), c.declarations) << c.name;
  }
  EXPECT_FALSE(parser.ParseDeclarationBlock("", declarations));
}

}  // namespace
}  // namespace orv::css
