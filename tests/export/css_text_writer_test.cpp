#include "export/css_text_writer.h"

#include <gtest/gtest.h>

#include "export_fixture.h"

namespace orvtest {
namespace {

namespace css = orv::css;
using orv::exporter::ExportSheet;

void addRule(ExportSheet& sheet, const std::string& selector,
             const std::vector<std::pair<css::PropertyId, std::string>>& declarations) {
  sheet.beginRule();
  sheet.text() += selector;
  for (const auto& [property, value] : declarations) sheet.addDeclaration(property, value);
  sheet.endRule();
}

std::string written(const ExportSheet& sheet) {
  StringDestination destination;
  orv::exporter::TextBuffer buffer(destination);
  orv::exporter::writeRules(sheet, buffer);
  buffer.flush();
  std::string text;
  for (const auto& piece : destination.pieces) text += piece;
  return text;
}

TEST(CssTextWriter, ARuleWithOneDeclarationIsItsNameBraceLineAndClosingLine) {
  ExportSheet sheet;
  addRule(sheet, "Emphasis", {{css::prop::kFontStyle, "italic"}});
  const std::string text = written(sheet);
  EXPECT_EQ(text, "Emphasis {\r\n\tfont-style: italic;\r\n}\r\n");
  EXPECT_EQ(text.size(), 37u);
}

// A rule that got no declaration is taken back by the sheet and never written.
TEST(CssTextWriter, OnlyTheFontFamilyIsQuotedAndRulesFollowInOrder) {
  ExportSheet sheet;
  addRule(sheet, "Heading_1",
          {{css::prop::kTextAlign, "left"},
           {css::prop::kFontFamily, "Times New Roman"},
           {css::prop::kTextDecoration, "underline "}});
  addRule(sheet, "Empty", {});
  addRule(sheet, "x", {{css::prop::kColor, "#FF0000"}});
  EXPECT_EQ(written(sheet),
            "Heading_1 {\r\n\ttext-align: left;\r\n\tfont-family: 'Times New Roman';\r\n\ttext-decoration: underline ;"
            "\r\n}\r\nx {\r\n\tcolor: #FF0000;\r\n}\r\n");
}

// Text is flushed after the first rule that leaves 6000 bytes or more pending.
TEST(CssTextWriter, FlushesBetweenRulesFromSixThousandPendingBytes) {
  // Each rule: the selector, " {", "\r\n\tcolor: x;" (12 bytes) and "\r\n}\r\n": 19 + selector.
  for (const std::size_t lastRule : {std::size_t{5999}, std::size_t{6000}}) {
    SCOPED_TRACE(testing::Message() << "pending after the second rule: " << lastRule);
    ExportSheet sheet;
    addRule(sheet, std::string(3000 - 19, 'a'), {{css::prop::kColor, "x"}});
    addRule(sheet, std::string(lastRule - 3000 - 19, 'b'), {{css::prop::kColor, "x"}});
    addRule(sheet, "c", {{css::prop::kColor, "x"}});
    StringDestination destination;
    orv::exporter::TextBuffer buffer(destination);
    orv::exporter::writeRules(sheet, buffer);
    // With 5999 pending the third rule is the one that reaches the threshold.
    ASSERT_EQ(destination.pieces.size(), 1u);
    EXPECT_EQ(destination.pieces[0].size(), lastRule < 6000 ? 6019u : 6000u);
    EXPECT_EQ(buffer.pendingBytes(), lastRule < 6000 ? 0u : 20u);
  }
}

}  // namespace
}  // namespace orvtest
