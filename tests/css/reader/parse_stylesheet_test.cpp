/*
 * Runs ParseStyleSheet over whole style sheet texts and checks the rules it leaves in a
 * Stylesheet, how single selectors are classed, and that parses on several threads agree with one
 * done alone. The Parse helper turns a text into one line through test::Describe, with rules split
 * by " | ", which lets the table of rules and the threaded test compare plain strings. The
 * selector test looks at the Selector objects directly, since that line shows only their text.
 */
#include "css/reader/parse_stylesheet.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "describe.h"

namespace orv::css {
namespace {

// Expects the return value 0 even for texts that yield no rule. The check does not stop the test,
// so the description is still returned and compared.
std::string Parse(const std::string& text) {
  Stylesheet stylesheet;
  EXPECT_EQ(ParseStyleSheet(text.c_str(), stylesheet), 0) << text;
  return test::Describe(stylesheet);
}

TEST(ParseStyleSheet, EmptyTextIsRefused) {
  Stylesheet stylesheet;
  EXPECT_EQ(ParseStyleSheet("", stylesheet), -1);
  EXPECT_TRUE(stylesheet.isEmpty());
}

TEST(ParseStyleSheet, Rules) {
  struct Case {
    const char* name;
    std::string text;
    std::string rules;
  };
  const Case cases[] = {
      {"comment only", "/* nothing */", ""},
      {"group", "td ,  th { color: red }", "td,th{color=red}"},
      {"trailing comma", "td, th,{color: red}", "td,th{color=red}"},
      {"blank after trailing comma is a selector", "td, {color: red}", "td, {color=red}"},
      {"commas only give a rule without selectors", ",,{color: red}", "{color=red}"},
      {"combinators compacted", "div  >  p, a + b, div   p {color: red}", "div>p,a+b,div p{color=red}"},
      {"unknown properties give a rule without declarations", "p { foo: bar }", "p{}"},
      {"semicolon only gives a rule without declarations", "p {;}", "p{}"},
      {"comment and blank give a rule without declarations", "p {/* x */ }", "p{}"},
      {"blank block gives no rule", "p {  \n }", ""},
      {"block at start has no selector", "{color: red} p {color: blue}", "p{color=blue}"},
      {"block right after a block has no selector", "p {color: red}{color: blue}", "p{color=red}"},
      {"rules kept in order, never merged", "p {color: red} p {color: blue}", "p{color=red} | p{color=blue}"},
      {"import before first rule", "@import url(a.css);\np {color: red}", "p{color=red}"},
      {"media block", "@media print { p {color: red} h1 {color: blue} } em {color: green}", "em{color=green}"},
      {"line breaks between selectors", "ul\n\tli,\r\nh1\n{color: red}", "ul li,h1{color=red}"},
      {"selector at end of input dropped", "td {color: red} th {", "td{color=red}"},
      {"block cut by end of input", "td {color: red", "td{color=red}"},
      {"selectors keep case", "P.Note {color: red}", "P.Note{color=red}"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Parse(c.text), c.rules) << c.name;
  }
}

// A dot takes precedence over a hash, so "p#main.note" splits into "p#main" and "note". The split
// is at the first dot: "p.a.b" gives "p" and "a.b". For the Simple and Wildcard kinds both halves
// are expected empty.
TEST(ParseStyleSheet, SelectorClasses) {
  struct Case {
    std::string text;
    SelectorKind kind;
    std::string element;  // for the dot and hash selectors
    std::string name;
  };
  const Case cases[] = {
      {" * ", SelectorKind::Wildcard, "", ""},
      {"*.x", SelectorKind::Dot, "*", "x"},
      {".note", SelectorKind::Dot, "", "note"},
      {"#main", SelectorKind::Hash, "", "main"},
      {"p#main.note", SelectorKind::Dot, "p#main", "note"},
      {"p.a.b", SelectorKind::Dot, "p", "a.b"},
      {"div#a", SelectorKind::Hash, "div", "a"},
      {"a:hover", SelectorKind::Simple, "", ""},
      {"a[href]", SelectorKind::Simple, "", ""},
      {"div p", SelectorKind::Simple, "", ""},
  };
  for (const Case& c : cases) {
    Stylesheet stylesheet;
    // The block is needed because a selector that no block follows gives no rule to look at.
    ParseStyleSheet((c.text + "{color: red}").c_str(), stylesheet);
    // These two size checks must end the test on failure, as the indexing below would otherwise
    // read past an empty list.
    ASSERT_EQ(stylesheet.rules().size(), 1u) << c.text;
    ASSERT_EQ(stylesheet.rules()[0].selectors.size(), 1u) << c.text;
    const Selector& selector = stylesheet.rules()[0].selectors[0];
    EXPECT_EQ(selector.kind(), c.kind) << c.text;
    EXPECT_EQ(selector.element(), c.element) << c.text;
    EXPECT_EQ(selector.name(), c.name) << c.text;
  }
}

TEST(ParseStyleSheet, ParsesOverlapOnThreads) {
  std::string text;
  for (int i = 0; i < 200; ++i) {
    text += "p.c" + std::to_string(i) + ", h" + std::to_string(i % 6) +
            " { margin: 1pt 2pt; color: red; font: bold 12pt Arial }\n";
    text += "@media print { x { color: blue } }\n";
  }
  const std::string expected = Parse(text);
  // Sized before the threads start and not resized afterwards, because each thread holds a
  // reference to its own element.
  std::vector<std::string> results(8);
  std::vector<std::thread> threads;
  for (std::string& result : results) {
    threads.emplace_back([&text, &result] {
      // Each round fills a new Stylesheet, and only the last round's description remains for the
      // comparison.
      for (int round = 0; round < 3; ++round) {
        Stylesheet stylesheet;
        ParseStyleSheet(text.c_str(), stylesheet);
        result = test::Describe(stylesheet);
      }
    });
  }
  // Joining comes before the results are read; otherwise the reads would race with the writes, and
  // destroying a running std::thread would end the program.
  for (std::thread& thread : threads) thread.join();
  for (const std::string& result : results) EXPECT_EQ(result, expected);
}

}  // namespace
}  // namespace orv::css
