#pragma once
// Prints the rules of an export as CSS text: CR LF line breaks, one tab before each declaration.
#include "export/export_sheet.h"
#include "export/text_buffer.h"

namespace orv::exporter {

// Writes every rule in order, flushing between rules as the buffer's threshold asks.
void writeRules(const ExportSheet& sheet, TextBuffer& buffer);

}  // namespace orv::exporter
