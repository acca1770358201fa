#include "export/css_text_writer.h"

namespace orv::exporter {
namespace {

void writeDeclaration(const ExportSheet& sheet, const ExportSheet::Declaration& declaration, TextBuffer& buffer) {
  // A face name may hold blanks and commas: it is the one value written in quotes.
  const bool quoted = declaration.property == css::prop::kFontFamily;
  buffer.append("\r\n\t");
  buffer.append(css::PropertyNameOf(declaration.property).value());
  buffer.append(quoted ? ": '" : ": ");
  buffer.append(sheet.text(declaration.value));
  buffer.append(quoted ? "';" : ";");
}

}  // namespace

void writeRules(const ExportSheet& sheet, TextBuffer& buffer) {
  for (const ExportSheet::Rule& rule : sheet.rules()) {
    buffer.append(sheet.text(rule.selector));
    buffer.append(" {");
    for (const ExportSheet::Declaration& declaration : sheet.declarations(rule))
      writeDeclaration(sheet, declaration, buffer);
    buffer.append("\r\n}\r\n");
    buffer.endRule();
  }
}

}  // namespace orv::exporter
