#pragma once
// Writing a DocumentBlock: the host tool's "pack", the export tests and the fuzzers wrap
// StyleRecords into the smallest valid document with them as its style table.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "hostformat/bytes.h"
#include "hostformat/document_block.h"

namespace orv::document {

// Where the parts of a packed document lie, for tests that change them.
namespace packed {
constexpr std::size_t kTaggedSection = kHeaderSize;                         // the one tagged section
constexpr std::size_t kTaggedSectionSize = 10;                              // tag, one unit, N = 0
constexpr std::size_t kStyleSection = kTaggedSection + kTaggedSectionSize;  // 24
constexpr std::size_t kTableHeader = kStyleSection + kStyleTableHeader;     // 32
constexpr std::size_t kTableHeaderSize = kTableHeaderFieldsEnd;             // 34
constexpr std::size_t kFirstRecord = kTableHeader + kTableHeaderSize;       // 66
}  // namespace packed

// The header (one tagged section at offset 14, no headed sections), the tagged section
// (L = 0, no data) and the style section: its length, the table header with the style count
// and no areas, and the records back to back, as given (their `recordSize` fields are not
// checked or changed). With no record the section is too short to hold a style table.
// Throws std::length_error for more than 65535 records or a section beyond 32-bit lengths.
std::vector<std::uint8_t> packDocument(const std::vector<ByteView>& records,
                                       std::uint16_t formatVersion = kNewestVersion);
std::vector<std::uint8_t> packDocument(const std::vector<std::vector<std::uint8_t>>& records,
                                       std::uint16_t formatVersion = kNewestVersion);

}  // namespace orv::document
