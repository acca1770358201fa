#include "export/css_text_writer.h"

#include <array>
#include <string>

namespace orv::exporter {
namespace {

using Heads = std::array<std::string, css::prop::kCount>;

// What comes before each property's value: line break, tab, name and colon. A face name may hold
// blanks and commas: it is the one value written in quotes.
const Heads& declarationHeads() {
  static const Heads heads = [] {
    Heads made;
    for (css::PropertyId property = 0; property < css::prop::kCount; ++property) {
      made[static_cast<std::size_t>(property)] = "\r\n\t" + std::string(css::PropertyNameOf(property).value()) +
                                                 (property == css::prop::kFontFamily ? ": '" : ": ");
    }
    return made;
  }();
  return heads;
}

}  // namespace

void writeRules(const ExportSheet& sheet, TextBuffer& buffer) {
  const Heads& heads = declarationHeads();
  for (const ExportSheet::Rule& rule : sheet.rules()) {
    buffer.append(sheet.selector(rule));
    buffer.append(" {");
    for (const ExportSheet::Declaration& declaration : sheet.declarations(rule)) {
      buffer.append(heads.at(static_cast<std::size_t>(declaration.property)));
      buffer.append(sheet.value(rule, declaration));
      buffer.append(declaration.property == css::prop::kFontFamily ? "';" : ";");
    }
    buffer.append("\r\n}\r\n");
    buffer.endRule();
  }
}

}  // namespace orv::exporter
