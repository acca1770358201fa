/*
 * Checks how SelectorParser cuts a selector group at its commas and compacts the blanks in each
 * part. Two tables fix particular cases, and a third test compares the parser on random groups
 * with PartsStepByStep, a plain model that does the same work in separate passes. Parsed runs the
 * parser on one group, and Texts turns the resulting selectors into strings to compare. Each test
 * keeps a single parser for all its groups, so anything left over from one group would show in the
 * next, while the selector list is new each time.
 */
#include "css/reader/selector_parser.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace orv::css {
namespace {

std::vector<std::string> Texts(const SelectorList& selectors) {
  std::vector<std::string> texts;
  for (const Selector& selector : selectors) texts.emplace_back(selector.text());
  return texts;
}

// Success is expected for any group that is not empty, even if no part survives: ",," returns true
// with an empty list.
std::vector<std::string> Parsed(SelectorParser& parser, const std::string& group) {
  SelectorList selectors;
  EXPECT_TRUE(parser.ParseSelectorGroup(group, selectors)) << '"' << group << '"';
  return Texts(selectors);
}

// Trimming applies only to parts of two or more characters: " " stays a blank, while "  " shrinks
// to an empty selector that is still kept. Blanks go from around ">" and "+" but not "~", so "a ~
// b" is unchanged.
TEST(ParseSelectorGroup, CompactsEachPart) {
  struct Case {
    std::string group;
    std::vector<std::string> texts;
  };
  const Case cases[] = {
      {" ", {" "}},
      {"a", {"a"}},
      {"+", {"+"}},
      {"  ", {""}},
      {"  td  ", {"td"}},
      {"div   p", {"div p"}},
      {"div > p", {"div>p"}},
      {"div>  p", {"div>p"}},
      {"a + b", {"a+b"}},
      {"a > > b", {"a>>b"}},
      {"a + > b", {"a+>b"}},
      {"a ~ b", {"a ~ b"}},
      {" +", {"+"}},
      {"a +", {"a+"}},
      {"ul li  >  a:hover", {"ul li>a:hover"}},
      // Control characters go first, so what is left decides: one blank stays, more trim away.
      {"a\t \tb", {"a b"}},
      {"\x01 \x7f", {" "}},
      {"\x01", {}},
      {"\t\n", {}},
      {"d\ni\rv\x1f p", {"div p"}},
      // Texts longer than a 16-byte window, with the specials at every place in it.
      {".navbar-expand-lg .navbar-nav .dropdown-menu", {".navbar-expand-lg .navbar-nav .dropdown-menu"}},
      {"abcdefghijklmnopqrstuvwxyz0123456789   >   ABCDEFGHIJKLMNOPQRSTUVWXYZ",
       {"abcdefghijklmnopqrstuvwxyz0123456789>ABCDEFGHIJKLMNOPQRSTUVWXYZ"}},
      {"abcdefghijklmnop\x02qrstuvwxyz,abcdefghijklmnopq , rs",
       {"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopq", "rs"}},
      {"\xc3\xa9l\xc3\xa9ment-\xc3\xa0-la-fran\xc3\xa7\x61ise > p",
       {"\xc3\xa9l\xc3\xa9ment-\xc3\xa0-la-fran\xc3\xa7\x61ise>p"}},
  };
  // The parser is built on the arena, so the arena is declared first and destroyed last.
  Arena arena;
  SelectorParser parser(arena);
  for (const Case& c : cases) EXPECT_EQ(Parsed(parser, c.group), c.texts) << '"' << c.group << '"';
}

TEST(ParseSelectorGroup, SplitsAtCommas) {
  struct Case {
    std::string group;
    std::vector<std::string> texts;
  };
  const Case cases[] = {
      {"td, th", {"td", "th"}},
      {" td ,th , ", {"td", "th", " "}},
      {"a,  ,b", {"a", "", "b"}},
      {",,", {}},
      {"a,\x01,b", {"a", "b"}},
      // Commas inside brackets, parentheses and quotes separate nothing.
      {"input:where([type=\"submit\"],[type=\"reset\"]), a", {"input:where([type=\"submit\"],[type=\"reset\"])", "a"}},
      {"a[title=\"x,y\"],b", {"a[title=\"x,y\"]", "b"}},
      {"a[title='x,y'],b", {"a[title='x,y']", "b"}},
      {"a[title=x,y],b", {"a[title=x,y]", "b"}},
      {":is(a, :not(b, c), d), e", {":is(a, :not(b, c), d)", "e"}},
      {"a:not([x=\")\"], b), c", {"a:not([x=\")\"], b)", "c"}},
      {"[x=\"a\\\",b\"], c", {"[x=\"a\\\",b\"]", "c"}},
      {"[x=\"a\\\\\"], c", {"[x=\"a\\\\\"]", "c"}},
      {"[x=\"it's\"], c", {"[x=\"it's\"]", "c"}},
      // A closer that nothing opened is an ordinary character; one never closed keeps the rest.
      {"a), b", {"a)", "b"}},
      {"a:is(b, c, d", {"a:is(b, c, d"}},
      {"a, b[x, c", {"a", "b[x, c"}},
      {"a, [x=\"y, z]", {"a", "[x=\"y, z]"}},
      {"a(b], c", {"a(b], c"}},
  };
  Arena arena;
  SelectorParser parser(arena);
  for (const Case& c : cases) EXPECT_EQ(Parsed(parser, c.group), c.texts) << '"' << c.group << '"';
  SelectorList selectors;
  // The empty group is the one input in this test that has to be refused.
  EXPECT_FALSE(parser.ParseSelectorGroup("", selectors));
}

// The group without its control characters, cut at the commas outside brackets, parentheses and
// quoted strings; then every part: an empty part skipped, then the four steps of the compaction
// one after another, as plainly as they read.
std::vector<std::string> PartsStepByStep(const std::string& written) {
  // By the time this is applied the control characters are gone, tabs and line breaks included, so
  // in effect it matches the blank alone.
  const auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  // Without the cast, bytes above 127 would be negative where char is signed, and would be dropped
  // as being below 32.
  const auto control = [](char c) { return static_cast<unsigned char>(c) < 32 || c == 127; };
  std::string group;
  for (const char c : written)
    if (!control(c)) group += c;
  // Starts with one empty part, so that back() is valid and a group without commas comes out as
  // one part.
  std::vector<std::string> raw(1);
  // Parentheses and brackets are counted apart. In "a(b], c" the "]" closes nothing, the
  // parenthesis stays open, and the comma therefore does not split.
  int parentheses = 0;
  int brackets = 0;
  // Zero outside a string, otherwise the quote that opened it, so the apostrophe in "it's" does
  // not end a double-quoted string.
  char quote = 0;
  for (std::size_t at = 0; at < group.size(); ++at) {
    const char c = group[at];
    if (c == ',' && parentheses == 0 && brackets == 0 && quote == 0) {
      raw.emplace_back();
      continue;
    }
    raw.back() += c;
    if (quote != 0) {
      // A backslash in a string takes the next character with it, so an escaped quote does not
      // close the string. The bounds test leaves a backslash at the very end to stand alone.
      if (c == '\\' && at + 1 < group.size()) {
        raw.back() += group[++at];
      } else if (c == quote) {
        quote = 0;
      }
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '(') {
      ++parentheses;
    } else if (c == '[') {
      ++brackets;
    } else if (c == ')' && parentheses > 0) {
      --parentheses;
    } else if (c == ']' && brackets > 0) {
      --brackets;
    }
  }
  std::vector<std::string> parts;
  for (const std::string& part : raw) {
    std::string text = part;
    // Must come before the trimming: a part empty from the start is skipped, but one that trimming
    // empties is kept, so "a,  ,b" gives "a", "" and "b".
    if (text.empty()) continue;
    if (text.size() >= 2) {
      while (!text.empty() && space(text.front())) text.erase(0, 1);
      while (!text.empty() && space(text.back())) text.pop_back();
      for (std::size_t i = 1; i < text.size();) {
        if (space(text[i]) && space(text[i - 1]))
          text.erase(i, 1);
        else
          ++i;
      }
      for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '>' && text[i] != '+') continue;
        // Stepping the index back as the blank goes keeps it on the combinator: in "a + b" the "+"
        // moves from 2 to 1, and the next line then looks at the blank behind it.
        if (i > 0 && space(text[i - 1])) text.erase(--i, 1);
        if (i + 1 < text.size() - 1 && space(text[i + 1])) text.erase(i + 1, 1);
      }
    }
    parts.push_back(text);
  }
  return parts;
}

TEST(ParseSelectorGroup, AgreesWithTheStepsOnRandomGroups) {
  // Up to a few 16-byte windows long, some groups with few specials so that whole windows are
  // plain, others with many.
  const std::string letters = "abcdefgh.#";
  // The blank and the comma stand here twice and so are drawn twice as often as the other
  // specials.
  const std::string specials = "  >+\t\x01\x7f,,()[]\"'\\";
  // The fixed seed gives the same groups on every run, so a failure can be repeated.
  std::mt19937 random(7);
  Arena arena;
  SelectorParser parser(arena);
  for (int round = 0; round < 20000; ++round) {
    // Between 1 and 60 characters; an empty group would fail the check in Parsed.
    std::string group(1 + random() % 60, ' ');
    // Drawn anew for each group, from 1, where every character is a special, to 24, where about
    // one in 24 is.
    const unsigned oneSpecialIn = 1 + random() % 24;
    for (char& c : group)
      c = random() % oneSpecialIn == 0 ? specials[random() % specials.size()] : letters[random() % letters.size()];
    ASSERT_EQ(Parsed(parser, group), PartsStepByStep(group)) << '"' << group << '"';
  }
}

}  // namespace
}  // namespace orv::css
