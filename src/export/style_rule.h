#pragma once
// One exported style becomes one rule: its selector and the declarations of its fields.
#include <cstdint>

#include "export/export_sheet.h"
#include "export/style_name.h"
#include "hostformat/bytes.h"

namespace orv::exporter {

// record: the style after its based-on reduction; reducedCharFields: the charAttrMask bits of
// the character fields that the reduction cleared. A paragraph style states its character
// fields by value alone, so a field cleared for equalling the parent's would otherwise come
// out as a value of its own (a black text colour, an upright font style).
// Adds no rule when no declaration results; raises BadStyleName through the selector.
// name: the record's.
void addStyleRule(ByteView record, const StyleName& name, std::uint32_t reducedCharFields, int pixelsPerInch,
                  ExportSheet& sheet);

}  // namespace orv::exporter
