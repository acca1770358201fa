#include "export/export_driver.h"

#include <utility>

#include "export/based_on_reduction.h"
#include "export/css_text_writer.h"
#include "export/style_name.h"
#include "export/style_rule.h"
#include "export/working_style_table.h"
#include "hostformat/style_record.h"

namespace orv::exporter {
namespace {

// Only the first style of this name is left out of the export; a later one is exported.
constexpr char kNormalStyle[] = "[NORMAL]";
// nameLength below which a name cannot be "[NORMAL]".
constexpr std::uint16_t kNormalTestLength = 9;

bool isExportedKind(std::uint16_t styleKind) {
  return styleKind == record::kParagraphStyle || styleKind == record::kCharacterStyle;
}

}  // namespace

void exportStyles(const std::vector<ByteView>& records, int pixelsPerInch, ExportSheet& sheet, TextBuffer& buffer) {
  WorkingStyleTable table(records);
  bool normalSeen = false;
  for (std::size_t index = 0; index < table.count(); ++index) {
    const ByteView style = std::as_const(table).record(index);
    const std::uint16_t nameLength = style.u16(record::kNameLength);
    if (nameLength <= 2 || !isExportedKind(style.u16(record::kStyleKind))) continue;
    // The reduction changes header fields only: the name read here stays the style's.
    const StyleName name(style);
    if (!normalSeen && nameLength >= kNormalTestLength && !name.empty() && name.equalsIgnoringAsciiCase(kNormalStyle)) {
      normalSeen = true;
      continue;
    }
    const std::uint32_t reducedCharFields = reduceStyle(table, index);
    addStyleRule(style, name, reducedCharFields, pixelsPerInch, sheet);
  }
  writeRules(sheet, buffer);
}

}  // namespace orv::exporter
