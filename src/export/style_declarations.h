#pragma once
// The declarations that the fields of one StyleRecord make, in their fixed order, added to the
// rule the sheet has open.
#include <cstdint>

#include "export/export_sheet.h"
#include "hostformat/bytes.h"

namespace orv::exporter {

// Alignment, breaks, widows, margins, indent, line height, frame and list of a paragraph style.
// The body style's margins and first-line indent are the page's business and are left out.
void addParagraphDeclarations(ByteView record, bool bodyStyle, int pixelsPerInch, ExportSheet& sheet);

// Font, decoration and colours; a field counts only where its bit is set in charFields.
// A character style whose underline or strike-out bit is set and draws neither states "none".
void addCharacterDeclarations(ByteView record, std::uint32_t charFields, bool characterStyle, ExportSheet& sheet);

}  // namespace orv::exporter
