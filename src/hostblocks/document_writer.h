#pragma once
// The C++ face of the host library's document writer (orvcss/records.h): the host tool's
// "pack", the export tests and the fuzzers wrap StyleRecords into the smallest valid document
// with them as its style table.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "hostblocks/packed_layout.h"
#include "hostblocks/record_block.h"
#include "hostformat/bytes.h"
#include "hostformat/document_block.h"
#include "orvcss/records.h"

namespace orv::document {

// Asks pack (one of the OrvDocument_ functions, bound to its records) for the size, then for
// the document. Throws std::length_error for what no document can hold.
template <typename Pack>
std::vector<std::uint8_t> packWith(Pack pack) {
  OrvRecordsError error;
  std::size_t size = 0;
  const int asked = pack(nullptr, 0, &size, &error);
  if (asked == ORVREC_TOO_LARGE) throw std::length_error(error.message);
  if (asked != ORVREC_BUFFER_TOO_SMALL) throw std::runtime_error(error.message);
  std::vector<std::uint8_t> document(size);
  if (pack(document.data(), document.size(), &size, &error) != ORVREC_OK) throw std::runtime_error(error.message);
  return document;
}

// The header (one tagged section at offset 14, no headed sections), the tagged section
// (L = 0, no data) and the style section: its length, the table header with the style count
// and no areas, and the records back to back, as given (their `recordSize` fields are not
// checked or changed). With no record the section is too short to hold a style table.
// Throws std::length_error for more than 65535 records or a section beyond 32-bit lengths.
inline std::vector<std::uint8_t> packDocument(const std::vector<ByteView>& records,
                                              std::uint16_t formatVersion = kNewestVersion) {
  std::vector<OrvBytes> parts;
  parts.reserve(records.size());
  for (const ByteView& record : records) parts.push_back({record.data(), record.size()});
  return packWith([&](void* document, std::size_t capacity, std::size_t* size, OrvRecordsError* error) {
    return OrvDocument_Pack(parts.data(), parts.size(), formatVersion, document, capacity, size, error);
  });
}

// The kept records of a well-formed record block (kept: one flag per record) as a host stores
// them in its style table; see OrvDocument_PackBlock.
inline std::vector<std::uint8_t> packStoredRecords(ByteView recordBlock, const std::vector<bool>& kept,
                                                   std::uint16_t formatVersion = kNewestVersion) {
  const recordblock::OpenBlock open(recordBlock, recordblock::Extent::Exact);
  OrvRecordBlock* handle = open.handle();
  const std::vector<unsigned char> keep(kept.begin(), kept.end());
  if (keep.size() != OrvRecords_Count(handle)) throw std::invalid_argument("one flag per record is needed");
  return packWith([&](void* document, std::size_t capacity, std::size_t* size, OrvRecordsError* packError) {
    return OrvDocument_PackBlock(handle, keep.data(), formatVersion, document, capacity, size, packError);
  });
}

inline std::vector<std::uint8_t> packDocument(const std::vector<std::vector<std::uint8_t>>& records,
                                              std::uint16_t formatVersion = kNewestVersion) {
  std::vector<ByteView> views;
  views.reserve(records.size());
  for (const auto& record : records) views.emplace_back(record.data(), record.size());
  return packDocument(views, formatVersion);
}

}  // namespace orv::document
