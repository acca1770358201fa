#pragma once
// Where the parts of a packed DocumentBlock lie: one tagged section, then the style section.
#include <cstddef>

#include "hostformat/document_block.h"

namespace orv::document::packed {

constexpr std::size_t kTaggedSection = kHeaderSize;                         // the one tagged section
constexpr std::size_t kTaggedSectionSize = 10;                              // tag, one unit, N = 0
constexpr std::size_t kStyleSection = kTaggedSection + kTaggedSectionSize;  // 24
constexpr std::size_t kTableHeader = kStyleSection + kStyleTableHeader;     // 32
constexpr std::size_t kTableHeaderSize = kTableHeaderFieldsEnd;             // 34
constexpr std::size_t kFirstRecord = kTableHeader + kTableHeaderSize;       // 66

}  // namespace orv::document::packed
