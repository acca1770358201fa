/*
 * Turns one style record into at most one stylesheet rule. Paragraph and character declarations
 * are gathered into a single list, in that order, and the rule is made only when the list holds
 * something.
 */
#include "export/convert_style.h"

#include <memory>

#include "export/style_declarations.h"
#include "export/style_name.h"
#include "export/style_selector.h"
#include "hostformat/style_record.h"

namespace orv::exporter {
namespace {

constexpr std::size_t kUsualParagraphDeclarations = 16;
constexpr std::size_t kUsualCharacterDeclarations = 4;

}  // namespace

void convertStyle(ByteView record, std::uint32_t reducedCharFields, int pixelsPerInch, css::Stylesheet& stylesheet) {
  auto selector = styleSelector(record);
  const bool bodyStyle = StyleName(record).equalsIgnoringAsciiCase("body");
  const bool paragraphStyle = record.u16(record::kStyleKind) == record::kParagraphStyle;
  const std::uint32_t charAttrMask = record.u32(record::kCharAttrMask);

  // Room for what a style usually makes, so that the list is allocated once.
  css::DeclarationList declarations;
  declarations.reserve(paragraphStyle ? kUsualParagraphDeclarations : kUsualCharacterDeclarations);
  if (paragraphStyle) addParagraphDeclarations(record, bodyStyle, pixelsPerInch, declarations);
  if (paragraphStyle || charAttrMask != 0) {
    // The two kinds choose their character fields in opposite ways: a paragraph style offers all
    // but those the reduction cleared, a character style just those set in its own mask, whatever
    // reducedCharFields says.
    const std::uint32_t charFields = paragraphStyle ? ~reducedCharFields : charAttrMask;
    addCharacterDeclarations(record, charFields, !paragraphStyle, declarations);
  }
  // A character style with a zero mask ends here, without a rule.
  if (declarations.empty()) return;

  css::SelectorList selectors;
  selectors.push_back(std::move(selector));
  stylesheet.addRule(css::StyleFactory::instance().createRule(std::move(selectors), std::move(declarations)));
}

}  // namespace orv::exporter
