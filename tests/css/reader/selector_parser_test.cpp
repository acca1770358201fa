#include "css/reader/selector_parser.h"

#include <gtest/gtest.h>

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
  for (const Case& c : cases) {
    const auto selectors = ParseSelectorGroup(c.group);
    ASSERT_NE(selectors, nullptr) << c.group;
    std::vector<std::string> texts;
    for (const auto& selector : *selectors) texts.push_back(selector->text());
    EXPECT_EQ(texts, c.texts) << '"' << c.group << '"';
  }
  EXPECT_EQ(ParseSelectorGroup(""), nullptr);
}

}  // namespace
}  // namespace orv::css
