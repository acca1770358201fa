/*
 * Writes one style as one CSS rule: the selector goes straight into the sheet's text after
 * beginRule, then paragraph declarations, then character ones, until endRule closes it.
 */
#include "export/style_rule.h"

#include "export/style_declarations.h"
#include "export/style_selector.h"
#include "hostformat/style_record.h"

namespace orv::exporter {

void addStyleRule(ByteView record, const StyleName& name, std::uint32_t reducedCharFields, int pixelsPerInch,
                  ExportSheet& sheet) {
  sheet.beginRule();
  appendStyleSelector(name, sheet.text());
  const bool bodyStyle = name.equalsIgnoringAsciiCase("body");
  const bool paragraphStyle = record.u16(record::kStyleKind) == record::kParagraphStyle;
  const std::uint32_t charAttrMask = record.u32(record::kCharAttrMask);

  if (paragraphStyle) addParagraphDeclarations(record, bodyStyle, pixelsPerInch, sheet);
  if (paragraphStyle || charAttrMask != 0) {
    // With reducedCharFields 0x4 a paragraph style gets 0xFFFFFFFB, every field but the cleared
    // one; a character style states just what its mask sets.
    const std::uint32_t charFields = paragraphStyle ? ~reducedCharFields : charAttrMask;
    addCharacterDeclarations(record, charFields, !paragraphStyle, sheet);
  }
  sheet.endRule();
}

}  // namespace orv::exporter
