#pragma once
// The selector of an exported style: its name in the ANSI code page, blanks made underscores.
#include <memory>

#include "css/model/selector.h"
#include "hostformat/bytes.h"

namespace orv::exporter {

// Raises BadStyleName when the converted name holds a character that CSS would read as
// syntax: one of "#{}/@\".
std::unique_ptr<css::SimpleSelector> styleSelector(ByteView record);

}  // namespace orv::exporter
