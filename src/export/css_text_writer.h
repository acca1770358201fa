#pragma once
// Prints the rules of an export as CSS text: CR LF line breaks, one tab before each declaration.
#include "css/model/stylesheet.h"
#include "export/text_buffer.h"

namespace orv::exporter {

// Writes every rule in order, flushing between rules as the buffer's threshold asks.
void writeRules(const css::Stylesheet& stylesheet, TextBuffer& buffer);

}  // namespace orv::exporter
