/*
 * Feeds declaration blocks to DeclarationParser and compares the resulting list, flattened to one
 * line by test::Describe, with an expected line. One test works through a table of written blocks;
 * the other puts each byte value from 1 to 255 inside a property name and inside a value, and
 * works out the expected line from its own small model of the character classes. Both tests keep
 * one arena, one parser and one list for all their blocks, so the expectations hold only if each
 * ParseDeclarationBlock call replaces what the list held before.
 */
#include "css/reader/declaration_parser.h"

#include <gtest/gtest.h>

#include <string>

#include "css/model/ascii.h"
#include "describe.h"

namespace orv::css {
namespace {

TEST(DeclarationParser, Pairs) {
  struct Case {
    // Shown on failure only; several rows share the name "marker", so the comparison prints the
    // block as well.
    const char* name;
    std::string block;
    // In the form Describe writes: pairs joined by "; ", a "!" after an important one, and an
    // empty string when the block yields no declaration.
    std::string declarations;
  };
  // font-size accepts any value, so it shows the value exactly as it was handed over.
  const Case cases[] = {
      {"two pairs, no final semicolon", "color: red; font-weight: bold", "color=red; font-weight=bold"},
      {"capitals kept in the value", "COLOR: RED", "color=RED"},
      {"no colon", "color red", ""},
      {"no name", ": red", ""},
      {"no value", "color:;color: ", ""},
      {"every blank kept inside", "font-size: a  b", "font-size=a  b"},
      {"leading blanks dropped, trailing trimmed", "font-size:   12pt   ", "font-size=12pt"},
      {"leading white space of any kind dropped", "font-size:\t\n 12pt;color:\r\fred", "font-size=12pt; color=red"},
      {"white space inside stands as one blank", "font-size: a\t\nb", "font-size=a  b"},
      {"only the first colon separates", "font-size: a:b::c", "font-size=abc"},
      {"characters of no class dropped", "font-size: a_b+c=d\\e[f]!g", "font-size=abcdefg"},
      {"bytes above 127 dropped", "font-s\xe9ize: x\xe9y", "font-size=xy"},
      {"blank inside a name joins it", "font size: 12pt", ""},
      {"star in front of a name", "*color: red", ""},
      {"semicolon inside quotes ends the pair", "font-size: \"a;b\"", "font-size=\"a"},
      {"same property twice", "color: red; color: blue", "color=red; color=blue"},
      {"semicolon in front of the name", "x;color: red", "color=red"},
      {"semicolon only", ";", ""},
      {"capitals in a name with a long text after it", "Font-Size: 12pt; color: red; width: 1px",
       "font-size=12pt; color=red; width=1px"},
      {"capital at the end of the longest name", "background-attachmenT: fixed; font-size: 1px",
       "background-attachment=fixed; font-size=1px"},
      // The priority marker at the end of a value goes, with the blanks before it, and marks the
      // declaration ("!" in the description); a "!" anywhere else is dropped as any character
      // of no class.
      {"marker", "color: red !important", "color=red!"},
      {"marker", "font-size: 12pt !important", "font-size=12pt!"},
      {"marker", "font-size: 12pt!IMPORTANT", "font-size=12pt!"},
      {"marker", "font-size: 12pt ! important  ", "font-size=12pt!"},
      {"marker", "font-size: 12pt  !  ImPortant ; color: red", "font-size=12pt!; color=red"},
      {"marker", "color: red; font-size: 1pt !important", "color=red; font-size=1pt!"},
      {"marker", "font-size: url(a:b) !important", "font-size=url(ab)!"},
      {"marker", "font-size: a !important !important", "font-size=a important!"},
      {"marker", "font-size: 12pt !ie", "font-size=12pt ie"},
      {"marker", "font-size: 12pt !important x", "font-size=12pt important x"},
      {"marker", "font-size: 12pt !importantx", "font-size=12pt importantx"},
      {"marker", "font-size: 12pt !impor tant", "font-size=12pt impor tant"},
      {"marker", "font-size: 12pt important", "font-size=12pt important"},
      {"marker", "font-size: 12pt !", "font-size=12pt"},
      {"marker", "font-size: !important", ""},
      {"marker", "font-size: ! important;color:red", "color=red"},
      {"marker", "font-size:12pt!important;font-weight:bold", "font-size=12pt!; font-weight=bold"},
      // A shorthand's longhands are all important.
      {"marker", "margin: 0 1pt !important; padding: 2pt",
       "margin-top=0!; margin-bottom=0!; margin-right=1pt!; margin-left=1pt!; padding-top=2pt; "
       "padding-bottom=2pt; padding-right=2pt; padding-left=2pt"},
      {"marker", "font: bold 12pt/1.5 Arial ! Important",
       "font-weight=bold!; font-size=12pt!; line-height=1.5!; font-family=Arial!"},
  };
  // Declared ahead of the list that is built on it, so that it is destroyed after the list.
  Arena arena;
  DeclarationParser parser;
  DeclarationList declarations(arena);
  for (const Case& c : cases) {
    // True is expected even where nothing is accepted: ";" and "color red" give an empty list but
    // are not refused.
    ASSERT_TRUE(parser.ParseDeclarationBlock(c.block, declarations)) << c.name;
    EXPECT_EQ(test::Describe(declarations), c.declarations) << c.name << ": " << c.block;
  }
  EXPECT_FALSE(parser.ParseDeclarationBlock("", declarations));
}

TEST(DeclarationParser, EveryByteAtEveryPlace) {
  // The star counts as a name character, so "*color" is an unknown name and does not become
  // "color" by losing its star.
  const auto isNameChar = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || isAsciiDigit(c) || c == '-' || c == '*';
  };
  // Characters missing here, such as "_", "+", "=" and ":", vanish from a value: "a_b" reads as
  // "ab".
  const auto isValueChar = [&](char c) {
    return (isNameChar(c) && c != '*') || std::string_view("#.(),\"'%/").find(c) != std::string_view::npos;
  };
  // Puts the separator in only when both sides have text, so a broken first declaration followed
  // by a good one is expected as just "font-size=1px".
  const auto joined = [](const std::string& first, const std::string& second) {
    return first.empty() || second.empty() ? first + second : first + "; " + second;
  };
  const std::string name = "background-attachment";
  const std::string letters = "abcdefghijklmnopqrstuvwxyz";
  Arena arena;
  DeclarationParser parser;
  DeclarationList declarations(arena);
  // The counter is an int because an unsigned char would wrap from 255 to 0 and never end the
  // loop.
  for (int byte = 1; byte < 256; ++byte) {
    const char c = static_cast<char>(byte);
    // Each byte is tried with and without a second declaration behind it, which shows that a
    // broken pair leaves the next one readable.
    for (const std::string tail : {"", "; font-size: 1px"}) {
      const std::string tailRead = tail.empty() ? "" : "font-size=1px";
      // In a name: a name character makes an unknown name, any other is dropped.
      const bool nameBroken = isNameChar(c) || c == ':' || c == ';';
      // Starting at 1 and stopping before the size keeps the byte between two letters, so a blank
      // is never a leading or trailing one.
      for (std::size_t at = 1; at < name.size(); ++at) {
        // With ":" at 3 the block is "bac:kground-attachment: fixed", whose name "bac" is unknown;
        // with ";" it splits into "bac", which has no colon, and the unknown "kground-attachment".
        const std::string block = name.substr(0, at) + c + name.substr(at) + ": fixed" + tail;
        ASSERT_TRUE(parser.ParseDeclarationBlock(block, declarations));
        EXPECT_EQ(test::Describe(declarations), joined(nameBroken ? "" : name + "=fixed", tailRead))
            << "byte " << byte << " at " << at;
      }
      // In a value: kept, turned into a blank, ending the declaration, or dropped.
      const std::string kept = c == ' ' || isValueChar(c) ? std::string(1, c) : isAsciiSpace(c) ? " " : "";
      for (std::size_t at = 1; at < letters.size(); ++at) {
        const std::string block = "font-size: " + letters.substr(0, at) + c + letters.substr(at) + tail;
        // With ";" at 3 the value stops at "abc", and the letters after it have no colon and so
        // add nothing. A tab at 3 gives "abc def...", and a "!" there gives the letters unchanged.
        const std::string value = c == ';' ? letters.substr(0, at) : letters.substr(0, at) + kept + letters.substr(at);
        ASSERT_TRUE(parser.ParseDeclarationBlock(block, declarations));
        EXPECT_EQ(test::Describe(declarations), joined("font-size=" + value, tailRead))
            << "byte " << byte << " at " << at;
      }
    }
  }
}

}  // namespace
}  // namespace orv::css
