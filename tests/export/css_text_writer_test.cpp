#include "export/css_text_writer.h"

#include <gtest/gtest.h>

#include "export_fixture.h"

namespace orvtest {
namespace {

namespace css = orv::css;

std::unique_ptr<css::Rule> ruleOf(const std::string& selector,
                                  const std::vector<std::pair<css::PropertyId, std::string>>& declarations) {
  const auto& factory = css::StyleFactory::instance();
  auto selectors = std::make_unique<css::SelectorList>();
  selectors->push_back(factory.createSimpleSelector(selector));
  auto list = std::make_unique<css::DeclarationList>();
  for (const auto& [property, value] : declarations) list->push_back(factory.createDeclaration(property, &value));
  return factory.createRule(std::move(selectors), std::move(list));
}

std::string written(const css::Stylesheet& stylesheet) {
  StringDestination destination;
  orv::exporter::TextBuffer buffer(destination);
  orv::exporter::writeRules(stylesheet, buffer);
  buffer.flush();
  std::string text;
  for (const auto& piece : destination.pieces) text += piece;
  return text;
}

TEST(CssTextWriter, ARuleWithOneDeclarationIsItsNameBraceLineAndClosingLine) {
  css::Stylesheet stylesheet;
  stylesheet.addRule(ruleOf("Emphasis", {{css::prop::kFontStyle, "italic"}}));
  const std::string text = written(stylesheet);
  EXPECT_EQ(text, "Emphasis {\r\n\tfont-style: italic;\r\n}\r\n");
  EXPECT_EQ(text.size(), 37u);
}

TEST(CssTextWriter, OnlyTheFontFamilyIsQuotedAndRulesFollowInOrder) {
  css::Stylesheet stylesheet;
  stylesheet.addRule(ruleOf("Heading_1", {{css::prop::kTextAlign, "left"},
                                          {css::prop::kFontFamily, "Times New Roman"},
                                          {css::prop::kTextDecoration, "underline "}}));
  stylesheet.addRule(ruleOf("x", {{css::prop::kColor, "#FF0000"}}));
  EXPECT_EQ(written(stylesheet),
            "Heading_1 {\r\n\ttext-align: left;\r\n\tfont-family: 'Times New Roman';\r\n\ttext-decoration: underline ;"
            "\r\n}\r\nx {\r\n\tcolor: #FF0000;\r\n}\r\n");
}

// Text is flushed after the first rule that leaves 6000 bytes or more pending.
TEST(CssTextWriter, FlushesBetweenRulesFromSixThousandPendingBytes) {
  // Each rule: the selector, " {", "\r\n\tcolor: x;" (12 bytes) and "\r\n}\r\n": 19 + selector.
  for (const std::size_t lastRule : {std::size_t{5999}, std::size_t{6000}}) {
    SCOPED_TRACE(testing::Message() << "pending after the second rule: " << lastRule);
    css::Stylesheet stylesheet;
    stylesheet.addRule(ruleOf(std::string(3000 - 19, 'a'), {{css::prop::kColor, "x"}}));
    stylesheet.addRule(ruleOf(std::string(lastRule - 3000 - 19, 'b'), {{css::prop::kColor, "x"}}));
    stylesheet.addRule(ruleOf("c", {{css::prop::kColor, "x"}}));
    StringDestination destination;
    orv::exporter::TextBuffer buffer(destination);
    orv::exporter::writeRules(stylesheet, buffer);
    // With 5999 pending the third rule is the one that reaches the threshold.
    ASSERT_EQ(destination.pieces.size(), 1u);
    EXPECT_EQ(destination.pieces[0].size(), lastRule < 6000 ? 6019u : 6000u);
    EXPECT_EQ(buffer.pendingBytes(), lastRule < 6000 ? 0u : 20u);
  }
}

}  // namespace
}  // namespace orvtest
