// The reader tells an observer what it met and made of it: each rule's group and block, each
// declaration with what it gave the rule, and the blocks it passed over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "css/model/vocabulary.h"
#include "css/reader/parse_stylesheet.h"

namespace orv::css {
namespace {

class Recorder final : public ReaderObserver {
 public:
  std::vector<std::string> seen;

  std::string_view text;

  void ruleBlock(std::string_view group, std::span<const Selector> selectors, std::string_view block,
                 Extent extent) override {
    std::string line =
        "(" + std::string(text.substr(extent.begin, extent.end - extent.begin)) + ") rule [" + std::string(group) + "]";
    for (const Selector& s : selectors) line += " <" + std::string(s.text()) + ">";
    seen.push_back(line + " {" + std::string(block) + "}");
  }
  void declaration(std::string_view text, PropertyId property, std::string_view value,
                   std::span<const Declaration> added) override {
    std::string line = "  [" + std::string(text) + "] " + std::string(PropertyNameOf(property).value_or("?")) + "=" +
                       std::string(value) + " ->";
    for (const Declaration& d : added) {
      line += " " + std::string(PropertyNameOf(d.propertyId()).value_or("?")) + ":" + std::string(d.value());
      if (d.important()) line += "!";
    }
    seen.push_back(line);
  }
  void passedOverBlock(std::string_view block, Extent extent) override {
    seen.push_back("(" + std::string(text.substr(extent.begin, extent.end - extent.begin)) + ") passed over {" +
                   std::string(block) + "}");
  }
};

TEST(ReaderObserver, IsToldEachRuleDeclarationAndPassedOverBlock) {
  const std::string text =
      "h1 ,  .a>b { color: red; margin: 0 auto; text-transform: x; stray; width: ; font-size: 1 !important }\n"
      "@media print { p { color: blue } }\n"
      "/* a comment */ p { margin-top: 10pt /* in */ }";
  Stylesheet stylesheet;
  Recorder recorder;
  recorder.text = text;
  ASSERT_EQ(ParseStyleSheet(text, stylesheet, &recorder), 0);
  // text-transform is a property the reader knows and import does not convert; a side of
  // margin that is auto is refused; an at-rule's block is passed over whole, unread; the
  // comment leaves its blanks in the value.
  const std::vector<std::string> expected = {
      "(h1 ,  .a>b { color: red; margin: 0 auto; text-transform: x; stray; width: ; font-size: 1 !important }) "
      "rule [h1 ,  .a>b ] <h1> <.a>b> {color: red; margin: 0 auto; text-transform: x; stray; width: ; font-size: 1 "
      "!important }",
      "  [color: red] color=red -> color:red",
      "  [margin: 0 auto] margin=0 auto -> margin-top:0 margin-bottom:0",
      "  [text-transform: x] text-transform=x ->",
      "  [stray] ?= ->",
      "  [width:] width= ->",
      "  [font-size: 1 !important] font-size=1 -> font-size:1!",
      "(\n@media print { p { color: blue } }) passed over {}",
      "(\n/* a comment */ p { margin-top: 10pt /* in */ }) rule [ p ] <p> {margin-top: 10pt  }",
      "  [margin-top: 10pt] margin-top=10pt   -> margin-top:10pt",
  };
  EXPECT_EQ(recorder.seen, expected);
}

TEST(ReaderObserver, ReadsAsWithoutOne) {
  const std::string text = "p, h2 { color: red; margin: 0 } td { padding: 1pt 2pt } p { color: blue !important }";
  Stylesheet observed, plain;
  Recorder recorder;
  recorder.text = text;
  ParseStyleSheet(text, observed, &recorder);
  ParseStyleSheet(text, plain);
  ASSERT_EQ(observed.rules().size(), plain.rules().size());
  for (std::size_t i = 0; i < plain.rules().size(); ++i) {
    ASSERT_EQ(observed.rules()[i].declarations.size(), plain.rules()[i].declarations.size());
    for (std::size_t j = 0; j < plain.rules()[i].declarations.size(); ++j) {
      EXPECT_EQ(observed.rules()[i].declarations[j].value(), plain.rules()[i].declarations[j].value());
    }
  }
}

}  // namespace
}  // namespace orv::css
