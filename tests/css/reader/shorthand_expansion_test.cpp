/*
 * Checks how a CSS declaration's value is cut into words and turned into longhand declarations.
 * The main table sends a name and a value through PropertyIdOf and ExpandDeclaration into a
 * DeclarationList built on an Arena, then compares the text test::Describe makes of the list.
 * Since that text is compared whole, the order and repetition of longhands count as much as their
 * values. The remaining tests run keywords and sample words through the expansion and the
 * validators, to hold agreements between separate functions that the expansion depends on.
 */
#include "css/reader/shorthand_expansion.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "css/values/color.h"
#include "css/values/measure.h"
#include "css/values/validation.h"
#include "describe.h"

namespace orv::css {
namespace {

// Words are split at blanks, and a run of blanks between words or at the end adds nothing, yet a
// leading blank yields an empty first word. Quotes go only when both ends of the whole value carry
// one, and the two need not match: 'a b" gives a and b, while 'a' b keeps its quotes because it
// ends in a letter. Parentheses do not hold words together, so rgb(1, 2, 3) falls into three
// words.
TEST(TokenizeShorthand, Words) {
  struct Case {
    std::string value;
    std::vector<std::string_view> words;
  };
  const Case cases[] = {
      {"a b", {"a", "b"}},
      {"a  b ", {"a", "b"}},
      {"'a b\"", {"a", "b"}},
      {"'a' b", {"'a'", "b"}},
      {"rgb(1, 2, 3)", {"rgb(1,", "2,", "3)"}},
      {"'", {""}},
      {" a", {"", "a"}},
  };
  for (const Case& c : cases) {
    const BlankWords words = TokenizeShorthand(c.value);
    // The words are copied into a vector of views so that they can be compared with the expected
    // list; a mismatch prints the value in quotes, which makes leading and trailing blanks
    // visible.
    EXPECT_EQ(std::vector<std::string_view>(words.begin(), words.end()), c.words) << '"' << c.value << '"';
  }
}

// A word that fits no longhand is dropped while its neighbours still count, so an empty expected
// text means that nothing was accepted. In font, a slash parts the size from the line height:
// 12pt/14pt gives both, and 12pt/-1 keeps the size alone because a negative line height is
// refused. Once the size is read, the next word is the family, even when it looks like a size:
// "12pt large Arial" gives font-family=large.
TEST(ExpandDeclaration, Longhands) {
  struct Case {
    std::string name;
    std::string value;
    std::string declarations;
  };
  // The number of words decides both the sides and the order in which they are added. Four words
  // go top, right, bottom, left; with three, the second serves right and left, so "1pt 2pt 3pt"
  // adds top=1pt, right=2pt, left=2pt, bottom=3pt; with two, the first serves top and bottom. Five
  // words for one group set none of its sides, though in border a style beside five widths still
  // counts. The border shorthands turn width keywords into pixels, so thick becomes 6px, while
  // border-width keeps the word thin as written.
  const Case cases[] = {
      {"margin", "1pt 2pt 3pt 4pt", "margin-top=1pt; margin-right=2pt; margin-bottom=3pt; margin-left=4pt"},
      {"margin", "1pt 2pt 3pt", "margin-top=1pt; margin-right=2pt; margin-left=2pt; margin-bottom=3pt"},
      {"margin", "1pt 2pt", "margin-top=1pt; margin-bottom=1pt; margin-right=2pt; margin-left=2pt"},
      {"Margin", "1pt ", "margin-top=1pt; margin-bottom=1pt; margin-right=1pt; margin-left=1pt"},
      {"margin", "1pt 2pt 3pt 4pt 5pt", ""},
      {"margin", "0", "margin-top=0; margin-bottom=0; margin-right=0; margin-left=0"},
      {"margin", "0 auto", "margin-top=0; margin-bottom=0"},
      {"margin", "-0 .0 +0 00", "margin-top=-0; margin-right=.0; margin-bottom=+0; margin-left=00"},
      {"margin", "0 12", "margin-top=0; margin-bottom=0"},
      {"margin", "inherit", ""},
      {"margin", " ", ""},
      {"border", "", ""},
      {"padding", "0pt 1px", "padding-top=0pt; padding-bottom=0pt; padding-right=1px; padding-left=1px"},
      {"border-color", "red blue",
       "border-top-color=red; border-bottom-color=red; border-right-color=blue; border-left-color=blue"},
      {"border-width", "thin",
       "border-top-width=thin; border-bottom-width=thin; border-right-width=thin; border-left-width=thin"},
      {"border-style", "'solid'",
       "border-top-style=solid; border-bottom-style=solid; border-right-style=solid; border-left-style=solid"},
      {"border", "1px solid red",
       "border-top-width=1px; border-bottom-width=1px; border-right-width=1px; border-left-width=1px; "
       "border-top-style=solid; border-bottom-style=solid; border-right-style=solid; border-left-style=solid; "
       "border-top-color=red; border-bottom-color=red; border-right-color=red; border-left-color=red"},
      {"border", "thick",
       "border-top-width=6px; border-bottom-width=6px; border-right-width=6px; border-left-width=6px"},
      {"border", "NONE",
       "border-top-style=NONE; border-bottom-style=NONE; border-right-style=NONE; border-left-style=NONE"},
      {"border", "0", "border-top-width=0; border-bottom-width=0; border-right-width=0; border-left-width=0"},
      {"border-top", "0 solid", "border-top-width=0; border-top-style=solid"},
      {"border", "12 solid",
       "border-top-style=solid; border-bottom-style=solid; border-right-style=solid; border-left-style=solid"},
      {"border", "1px 2px dotted",
       "border-top-width=1px; border-bottom-width=1px; border-right-width=2px; border-left-width=2px; "
       "border-top-style=dotted; border-bottom-style=dotted; border-right-style=dotted; border-left-style=dotted"},
      {"border", "thin thick medium thin thick", ""},
      {"border", "1px 2px 3px 4px 5px solid",
       "border-top-style=solid; border-bottom-style=solid; border-right-style=solid; border-left-style=solid"},
      {"border", "solid rgb(1, 2, 3)",
       "border-top-style=solid; border-bottom-style=solid; border-right-style=solid; border-left-style=solid; "
       "border-top-color=rgb(1,; border-bottom-color=rgb(1,; border-right-color=rgb(1,; border-left-color=rgb(1,"},
      {"border-top", "2px dotted #f00", "border-top-width=2px; border-top-style=dotted; border-top-color=#f00"},
      {"border-left", "1px 3px", "border-left-width=1px; border-left-width=3px"},
      {"border-right", "medium Solid", "border-right-width=4px; border-right-style=Solid"},
      {"border-bottom", "red banana", "border-bottom-color=red"},
      {"font", "bold 12pt/14pt Arial", "font-weight=bold; font-size=12pt; line-height=14pt; font-family=Arial"},
      {"font", "italic small-caps 10pt 'Times New Roman', serif",
       "font-style=italic; font-variant=small-caps; font-size=10pt; font-family=Times New Roman"},
      {"font", "12pt large Arial", "font-size=12pt; font-family=large"},
      {"font", "Bold 12PT Arial", "font-weight=bold; font-size=12pt; font-family=Arial"},
      {"font", "12 Arial", "font-size=12; font-family=Arial"},
      {"font", "12pt/1.5 Arial", "font-size=12pt; line-height=1.5; font-family=Arial"},
      {"font", "12pt/0 Arial", "font-size=12pt; line-height=0; font-family=Arial"},
      {"font", "12pt/-1 Arial", "font-size=12pt; font-family=Arial"},
      {"font", "-0 Arial", "font-size=-0; font-family=Arial"},
      {"font", "inherit", ""},
      {"font-family", "Initial", ""},
      {"font", "'Times Bold Face' 12pt", "font-family=Times Bold Face; font-weight=bold; font-size=12pt"},
      {"font", "\"Courier", "font-family=Courier"},
      {"font", "' ' 12pt", "font-size=12pt"},
      {"font-family", "' Arial'", "font-family=Arial"},
      {"font-family", "Arial, Helvetica", "font-family=Arial"},
      {"font-family", "\"Courier New\", monospace", "font-family=Courier New"},
      {"font-family", "'Arial", "font-family=Arial"},
      {"font-family", "Times New Roman", "font-family=Times New Roman"},
      {"list-style", "square inside", "list-style-type=square; list-style-position=inside"},
      {"list-style", "none", ""},
      {"list-style", "Square", ""},
      {"list-style", "hebrew", ""},
      {"list-style", "url(a.png) disc", "list-style-type=disc"},
      {"background", "#fff url(a.png) no-repeat", "background-color=#fff"},
      {"background", "red blue", "background-color=red"},
      {"background", "transparent", ""},
      {"text-decoration", "underline overline", "text-decoration=underline"},
      {"text-decoration", "underline line-through", "text-decoration=underline line-through"},
      {"text-decoration", "blink", ""},
      {"text-decoration", "Underline", ""},
      {"COLOR", "red", "color=red"},
      {"font-size", "12pt", "font-size=12pt"},
      {"foo", "bar", ""},
  };
  // Declared outside the loop so that it outlives each DeclarationList built on it.
  Arena arena;
  for (const Case& c : cases) {
    // A new list for each case keeps the longhands of earlier rows out of the comparison.
    DeclarationList declarations(arena);
    // The reader looks the name up first, ignoring case; a name it does not know adds nothing.
    if (const std::optional<PropertyId> property = PropertyIdOf(c.name))
      ExpandDeclaration(declarations, *property, c.value);
    // Comparing the whole text also catches extra or repeated entries: "border-left: 1px 3px" must
    // add border-left-width twice, 1px before 3px.
    EXPECT_EQ(test::Describe(declarations), c.declarations) << c.name << ": " << c.value;
  }
}

// A shorthand that sorts its words by keyword hands each keyword to its own longhand.
TEST(ExpandDeclaration, EveryKeywordReachesItsLonghand) {
  struct Group {
    std::string shorthand;
    std::string longhand;
    std::vector<std::string> keywords;
  };
  // Each keyword stands under the one longhand it may set. For font, normal is listed with
  // font-style only, so a lone normal must not touch font-variant or font-weight as well.
  const Group groups[] = {
      {"font", "font-style", {"italic", "oblique", "normal"}},
      {"font", "font-variant", {"small-caps"}},
      {"font",
       "font-weight",
       {"bold", "bolder", "lighter", "light", "100", "200", "300", "400", "500", "600", "700", "800", "900"}},
      {"list-style", "list-style-position", {"outside", "inside"}},
      {"list-style",
       "list-style-type",
       {"disc", "circle", "square", "decimal", "decimal-leading-zero", "lower-roman", "upper-roman", "lower-greek",
        "lower-alpha", "lower-latin", "upper-alpha", "upper-latin", "armenian", "georgian"}},
  };
  Arena arena;
  for (const Group& group : groups) {
    for (const std::string& keyword : group.keywords) {
      DeclarationList declarations(arena);
      // The optional is dereferenced without a check, so a new group has to use a shorthand name
      // that PropertyIdOf knows. The keyword is the entire value here, which tests it without help
      // from neighbouring words.
      ExpandDeclaration(declarations, *PropertyIdOf(group.shorthand), keyword);
      // Equality with a single name=value pair proves two things at once: the keyword reached its
      // longhand, and it reached no other.
      EXPECT_EQ(test::Describe(declarations), group.longhand + "=" + keyword) << group.shorthand << ": " << keyword;
    }
  }
}

// The sides are validated once per word, which holds only while the four longhands of each
// group take the same values.
TEST(ExpandSides, LonghandsOfAGroupAcceptAlike) {
  const SideProperties groups[] = {kBorderWidthProperties, kBorderStyleProperties, kBorderColorProperties,
                                   kMarginProperties, kPaddingProperties};
  // The samples mix lengths, width keywords, styles, colours, unitless numbers and odd text such
  // as a trailing blank or an empty string, so that each group meets words meant for other groups
  // too.
  const std::string_view values[] = {"1px",         "1PX",    "-2.5em",  "50%",  "0",   "12",   "auto",
                                     "thin",        "THICK",  "solid",   "None", "red", "#fff", "rgb(1,",
                                     "transparent", "invert", "inherit", "1px ", "",    "'red'"};
  for (const SideProperties& group : groups) {
    for (const std::string_view value : values) {
      for (const PropertyId side : group) {
        // The top side stands for its group, and the results of acceptedValue are compared rather
        // than a mere yes or no, so a side that accepted the same word but returned another value
        // for it would fail as well.
        EXPECT_EQ(acceptedValue(side, value), acceptedValue(group[kTop], value)) << side << " '" << value << "'";
      }
    }
  }
}

// The border shorthands add the words they sort without validating them again, which holds only
// while each sorting test implies the validation of its longhands.
TEST(ExpandBorder, SortedWordsPassValidation) {
  const std::string_view words[] = {"1px",  "1PX",   "-2.5em", "50%",    "0",        "12",          "1e",
                                    ".5pt", "12pxx", "solid",  "None",   "DOTTED",   "red",         "RED",
                                    "#fff", "#FFF",  "#ffff",  "rgb(1,", "RGB(1,2)", "transparent", "inherit"};
  for (const std::string_view word : words) {
    // Each line reads as an implication: a word that fails the sorting test passes at once, and
    // one that meets it must come back from acceptedValue unchanged. Only the top longhand is
    // asked, because the test of the groups above shows that the other three sides answer alike.
    EXPECT_TRUE(!IsLength(word) || acceptedValue(prop::kBorderTopWidth, word) == word) << word;
    EXPECT_TRUE(!IsBorderStyle(word) || acceptedValue(prop::kBorderTopStyle, word) == word) << word;
    EXPECT_TRUE(!IsColorValue(word) || acceptedValue(prop::kBorderTopColor, word) == word) << word;
  }
}

// A width keyword and an empty word are both refused, so neither can be taken for a style when the
// words of a border are sorted.
TEST(IsBorderStyle, IgnoresCase) {
  EXPECT_TRUE(IsBorderStyle("outset"));
  EXPECT_TRUE(IsBorderStyle("Hidden"));
  EXPECT_FALSE(IsBorderStyle("thin"));
  EXPECT_FALSE(IsBorderStyle(""));
}

}  // namespace
}  // namespace orv::css
