/*
 * Lays out a minimal document around a list of records, and prepares a block's records for such a
 * table. packedSize sets the limits and the length, and packDocument calls it before writing, so
 * oversized input throws with the target untouched. storedRecords works apart from them, on copies
 * that leave the block unchanged.
 */
#include "hostblocks/pack_document.h"

#include <limits>
#include <stdexcept>

#include "hostblocks/packed_layout.h"
#include "hostformat/document_block.h"
#include "hostformat/style_record.h"

namespace orv::hostblocks {

using namespace document::packed;

std::size_t packedSize(std::size_t recordCount, std::uint64_t recordBytes) {
  if (recordCount > std::numeric_limits<std::uint16_t>::max()) {
    throw std::length_error("a style table holds at most 65535 records");
  }
  const std::uint64_t sectionLength = document::kStyleTableHeader + kTableHeaderSize + recordBytes;
  // recordBytes is tested by itself as well, because a huge value could wrap the 64-bit sum to a
  // small one.
  if (recordBytes > std::numeric_limits<std::uint32_t>::max() ||
      sectionLength > std::numeric_limits<std::uint32_t>::max()) {
    throw std::length_error("a style section longer than 32-bit lengths can tell");
  }
  // Two records of 280 and 300 bytes give 66 + 580 = 646.
  return kFirstRecord + static_cast<std::size_t>(recordBytes);
}

void packDocument(const std::vector<ByteView>& records, std::uint16_t formatVersion, MutableByteView target) {
  std::uint64_t recordBytes = 0;
  for (const ByteView& record : records) recordBytes += record.size();
  const std::size_t size = packedSize(records.size(), recordBytes);
  const MutableByteView bytes = target.slice(0, size);
  // Fields not set below must read as zero, whatever the target held before.
  bytes.fill(0, size, 0);
  bytes.putU16(document::kFormatVersion, formatVersion);
  bytes.putU16(document::kTaggedCount, 1);
  bytes.putU32(document::kTaggedOffset, kTaggedSection);
  bytes.putU32(kTaggedSection, document::kTaggedSectionKind << 16);  // L = 0: one unit, then N = 0
  // The length counts from the start of the style section: 646 - 24 = 622 for 580 bytes of
  // records.
  bytes.putU32(kStyleSection + document::kStyleSectionLength, static_cast<std::uint32_t>(size - kStyleSection));
  bytes.putU16(kTableHeader + document::kTableHeaderLength, kTableHeaderSize);
  bytes.putU16(kTableHeader + document::kStyleCount, static_cast<std::uint16_t>(records.size()));
  std::size_t at = kFirstRecord;
  for (const ByteView& record : records) {
    bytes.copyFrom(at, record.data(), record.size());
    at += record.size();
  }
}

std::vector<std::vector<std::uint8_t>> storedRecords(ByteView block, const BlockIndex& index,
                                                     const unsigned char* keep) {
  const std::size_t count = index.records.size();
  // The new 1-based position of each record, 0 for one left out; never above the old one.
  std::vector<std::size_t> position(count, 0);
  std::size_t next = 0;
  for (std::size_t i = 0; i < count; ++i) {
    // Flags 1, 0, 1 give positions 1, 0, 2. All are settled before any record is copied, since
    // basedOn may point to a later record.
    if (!keep || keep[i] != 0) position[i] = ++next;
  }
  std::vector<std::vector<std::uint8_t>> stored;
  stored.reserve(next);
  for (std::size_t i = 0; i < count; ++i) {
    if (position[i] == 0) continue;
    const ByteView record = block.slice(index.records[i].offset, index.records[i].size);
    std::vector<std::uint8_t>& bytes = stored.emplace_back(record.data(), record.data() + record.size());
    const MutableByteView place(bytes.data(), bytes.size());
    if ((record.u32(record::kParaAttrMask) & record::parabit::kListType) == 0) {
      place.putU16(record::kListType, record::listtype::kNoList);
    }
    const std::int16_t basedOn = record.i16(record::kBasedOn);
    // With those flags a basedOn of 3 becomes 2, and one of 2 becomes 0 because its base is left
    // out. Values outside 1 to count stay as they are. The cast back cannot overflow, as the new
    // position never exceeds the old.
    if (basedOn >= 1 && static_cast<std::size_t>(basedOn) <= count) {
      place.putI16(record::kBasedOn, static_cast<std::int16_t>(position[static_cast<std::size_t>(basedOn) - 1]));
    }
  }
  return stored;
}

}  // namespace orv::hostblocks
