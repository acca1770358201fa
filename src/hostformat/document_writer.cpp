/*
 * Builds a minimal document around the given records, laid out as walkStyleTable reads it. The
 * count and the section length are checked against their 16-bit and 32-bit fields first; then a
 * buffer of the final size is filled at fixed offsets and the records are appended in order. The
 * second overload only makes views of its vectors and forwards them.
 */
#include "hostformat/document_writer.h"

#include <limits>
#include <stdexcept>

namespace orv::document {

std::vector<std::uint8_t> packDocument(const std::vector<ByteView>& records, std::uint16_t formatVersion) {
  if (records.size() > std::numeric_limits<std::uint16_t>::max()) {
    throw std::length_error("a style table holds at most 65535 records");
  }
  std::uint64_t recordBytes = 0;
  for (const ByteView& record : records) recordBytes += record.size();
  // Counts from the section's own start. Without records it is 8 + 34 = 42, within the 48 that
  // walkStyleTable takes as no table.
  const std::uint64_t sectionLength = kStyleTableHeader + packed::kTableHeaderSize + recordBytes;
  // Over 4 GB of records: beyond any test.
  if (sectionLength > std::numeric_limits<std::uint32_t>::max()) {
    throw std::length_error("a style section longer than 32-bit lengths can tell");
  }

  // The vector starts zeroed, and fields not written below, such as the headed count and both area
  // lengths, rely on that.
  std::vector<std::uint8_t> document(packed::kFirstRecord + static_cast<std::size_t>(recordBytes));
  const MutableByteView bytes(document.data(), document.size());
  bytes.putU16(kFormatVersion, formatVersion);
  bytes.putU16(kTaggedCount, 1);
  bytes.putU32(kTaggedOffset, packed::kTaggedSection);
  bytes.putU32(packed::kTaggedSection, kTaggedSectionKind << 16);  // L = 0: one unit, then N = 0
  bytes.putU32(packed::kStyleSection + kStyleSectionLength, static_cast<std::uint32_t>(sectionLength));
  bytes.putU16(packed::kTableHeader + kTableHeaderLength, packed::kTableHeaderSize);
  bytes.putU16(packed::kTableHeader + kStyleCount, static_cast<std::uint16_t>(records.size()));
  std::size_t at = packed::kFirstRecord;
  for (const ByteView& record : records) {
    bytes.copyFrom(at, record.data(), record.size());
    at += record.size();
  }
  return document;
}

std::vector<std::uint8_t> packDocument(const std::vector<std::vector<std::uint8_t>>& records,
                                       std::uint16_t formatVersion) {
  std::vector<ByteView> views;
  views.reserve(records.size());
  for (const auto& record : records) views.emplace_back(record.data(), record.size());
  return packDocument(views, formatVersion);
}

}  // namespace orv::document
