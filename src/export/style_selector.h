#pragma once
// The selector of an exported style: its name in the ANSI code page, blanks made underscores.
#include <string>

#include "export/style_name.h"

namespace orv::exporter {

// Appends the selector to text. Raises BadStyleName when the converted name holds a character
// that CSS would read as syntax: one of record::kRefusedNameBytes.
void appendStyleSelector(const StyleName& name, std::string& text);

}  // namespace orv::exporter
