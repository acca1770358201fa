#include "css/reader/selector_parser.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace orv::css {
namespace {

TEST(NormaliseSelector, Compacts) {
  struct Case {
    std::string text;
    std::string normalised;
  };
  const Case cases[] = {
      {" ", " "},
      {"a", "a"},
      {"  ", ""},
      {"  td  ", "td"},
      {"div   p", "div p"},
      {"a\t \tb", "a\tb"},
      {"div > p", "div>p"},
      {"div>  p", "div>p"},
      {"a + b", "a+b"},
      {"a > > b", "a>>b"},
      {"a + > b", "a+>b"},
      {"a ~ b", "a ~ b"},
      {"ul li  >  a:hover", "ul li>a:hover"},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    NormaliseSelector(text);
    EXPECT_EQ(text, c.normalised) << '"' << c.text << '"';
  }
}

// The four steps of the compaction, one after another, as plainly as they read.
std::string NormalisedStepByStep(std::string text) {
  const auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  if (text.size() < 2) return text;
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
    if (i > 0 && space(text[i - 1])) text.erase(--i, 1);
    if (i + 1 < text.size() - 1 && space(text[i + 1])) text.erase(i + 1, 1);
  }
  return text;
}

TEST(NormaliseSelector, AgreesWithTheStepsOnRandomTexts) {
  const std::string alphabet = "ab  >+\t.#";
  std::mt19937 random(7);
  for (int round = 0; round < 20000; ++round) {
    std::string text(random() % 24, ' ');
    for (char& c : text) c = alphabet[random() % alphabet.size()];
    std::string normalised = text;
    NormaliseSelector(normalised);
    ASSERT_EQ(normalised, NormalisedStepByStep(text)) << '"' << text << '"';
  }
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
  };
  Arena arena;
  SelectorParser parser(arena);
  SelectorList selectors;
  for (const Case& c : cases) {
    ASSERT_TRUE(parser.ParseSelectorGroup(c.group, selectors)) << c.group;
    std::vector<std::string> texts;
    for (const Selector& selector : selectors) texts.emplace_back(selector.text());
    EXPECT_EQ(texts, c.texts) << '"' << c.group << '"';
  }
  EXPECT_FALSE(parser.ParseSelectorGroup("", selectors));
}

}  // namespace
}  // namespace orv::css
