#pragma once
// The export pass: the styles of a style table become rules, and the rules become CSS text.
#include <vector>

#include "export/export_sheet.h"
#include "export/text_buffer.h"
#include "hostformat/bytes.h"

namespace orv::exporter {

// records: the style table's records in table order. Converts every exported style into a rule
// of the sheet, then writes all rules into the buffer; text still pending at the end is
// left for the caller's final flush. Raises a FilterError.
void exportStyles(const std::vector<ByteView>& records, int pixelsPerInch, ExportSheet& sheet, TextBuffer& buffer);

}  // namespace orv::exporter
