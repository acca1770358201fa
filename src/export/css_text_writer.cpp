#include "export/css_text_writer.h"

namespace orv::exporter {
namespace {

void writeDeclaration(const css::Declaration& declaration, TextBuffer& buffer) {
  // A face name may hold blanks and commas: it is the one value written in quotes.
  const bool quoted = declaration.propertyId() == css::prop::kFontFamily;
  buffer.append("\r\n\t");
  buffer.append(css::PropertyNameOf(declaration.propertyId()).value());
  buffer.append(quoted ? ": '" : ": ");
  buffer.append(declaration.value());
  buffer.append(quoted ? "';" : ";");
}

}  // namespace

void writeRules(const css::Stylesheet& stylesheet, TextBuffer& buffer) {
  for (const auto& rule : stylesheet.rules()) {
    // An exported rule has exactly one selector: the style's name.
    buffer.append(rule->selectors.front()->text());
    buffer.append(" {");
    for (const auto& declaration : rule->declarations) writeDeclaration(*declaration, buffer);
    buffer.append("\r\n}\r\n");
    buffer.endRule();
  }
}

}  // namespace orv::exporter
