/*
 * Walks a record block from front to back and stops at the first problem, returned in words; an
 * empty result means the block is well formed. walkBlock checks the block header, then bounds each
 * record before handing its slice to walkName and walkItems, so a length read from the block is
 * compared with the view around it before anything relies on it. When an index is given it fills
 * up during the walk, so after a problem it holds only a part and must not be used.
 */
#include "hostblocks/block_index.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

#include "hostformat/record_block_layout.h"
#include "hostformat/style_record.h"

namespace orv::hostblocks {
namespace {

using record::item::PayloadType;
using namespace orv::recordblock;

// Messages count records from 1, while the walk counts from 0.
std::string at(std::size_t index, std::size_t offset) {
  return "record " + std::to_string(index + 1) + " (at offset " + std::to_string(offset) + "): ";
}

// The size alone settles which payloadType an item must announce; plain and cell items both carry
// kNoPayload.
std::optional<PayloadType> payloadTypeOfSize(std::uint32_t size) {
  switch (size) {
    case kPlainItemSize:
    case kCellItemSize:
      return record::item::kNoPayload;
    case kByteItemSize:
      return record::item::kBytePayload;
    case kIntItemSize:
      return record::item::kInt32Payload;
    default:
      return std::nullopt;
  }
}

// The items from the end of the name to the end of the record.
std::optional<std::string> walkItems(ByteView bytes, std::size_t first, std::vector<ItemEntry>* items) {
  std::size_t position = first;
  while (position < bytes.size()) {
    // Built only for a problem: the walk runs for every item of every block.
    const auto where = [&position] { return "item at record offset " + std::to_string(position) + ": "; };
    // The four fields below lie in the head, so it must fit before they are read.
    if (!bytes.contains(position, record::item::kHeadSize))
      return where() + "its 16-byte head runs past the record's end";
    ItemEntry item;
    item.offset = static_cast<std::uint32_t>(position);
    item.size = bytes.u32(position + record::item::kItemSize);
    item.kind = bytes.u32(position + record::item::kItemKind);
    item.value = bytes.u32(position + record::item::kItemValue);
    item.payloadType = bytes.u32(position + record::item::kPayloadType);
    const auto expected = payloadTypeOfSize(item.size);
    // This also keeps the loop moving: a size of 0 is refused here, so each step advances by at
    // least 16 bytes.
    if (!expected) return where() + "itemSize " + std::to_string(item.size) + " is none of 16, 17, 20, 100";
    // The earlier test covered the head alone: a 17-byte item with 16 bytes left passes that one
    // and fails here.
    if (!bytes.contains(position, item.size)) {
      return where() + "itemSize " + std::to_string(item.size) + " runs past the record's end";
    }
    if (item.payloadType != *expected) {
      return where() + "payloadType " + std::to_string(item.payloadType) + " does not fit itemSize " +
             std::to_string(item.size);
    }
    if (items) items->push_back(item);
    position += item.size;
  }
  return std::nullopt;
}

// The name's bytes, zero unit excluded, for the duplicate test.
std::optional<std::string> walkName(ByteView bytes, std::uint16_t nameLength, std::string_view& name) {
  // nameLength counts bytes, the zero unit included, so 2 is an empty name. The caller has already
  // made sure that the name lies within the record.
  if (nameLength < 2 || nameLength % 2 != 0) {
    return "nameLength " + std::to_string(nameLength) + " is not an even count of at least 2";
  }
  const std::size_t units = nameLength / 2;
  for (std::size_t i = 0; i + 1 < units; ++i) {
    if (bytes.u16(record::kHeaderSize + 2 * i) == 0) return "the name holds a zero unit before its end";
  }
  if (bytes.u16(record::kHeaderSize + 2 * (units - 1)) != 0) return "the name does not end with a zero unit";
  const ByteView text = bytes.slice(record::kHeaderSize, nameLength - 2u);
  // Raw bytes are enough for an equality test, so nothing is converted or copied. A nameLength of
  // 6 gives a view of 4 bytes.
  name = std::string_view(reinterpret_cast<const char*>(text.data()), text.size());
  return std::nullopt;
}

}  // namespace

std::optional<std::string> walkBlock(ByteView bytes, bool allowTrailing, BlockIndex* index) {
  if (bytes.size() < kHeaderSize) {
    return "the block holds " + std::to_string(bytes.size()) + " bytes, fewer than its 12-byte header";
  }
  const std::uint32_t blockSize = bytes.u32(kBlockSize);
  const std::uint32_t headerSize = bytes.u32(kHeaderSizeField);
  const std::uint32_t recordCount = bytes.u32(kRecordCount);
  if (headerSize != kHeaderSize) return "headerSize is " + std::to_string(headerSize) + ", not 12";
  // With trailing bytes allowed, a blockSize of 300 passes in 304 given bytes; otherwise the two
  // must be equal.
  const bool sizeFits = allowTrailing ? blockSize <= bytes.size() : blockSize == bytes.size();
  if (blockSize < kHeaderSize || !sizeFits) {
    return "blockSize " + std::to_string(blockSize) + " does not match the " + std::to_string(bytes.size()) +
           " bytes given";
  }
  // Records are bounded by blockSize, not by the bytes given, so none can reach into trailing
  // bytes.
  const ByteView body = bytes.slice(0, blockSize);
  // Clearing lets a caller reuse an index that still holds an earlier block.
  if (index) {
    index->blockSize = blockSize;
    index->records.clear();
    index->items.clear();
  }

  // Names as views of the block's bytes: the block stays where it is during the walk.
  std::unordered_set<std::string_view> names;
  // Room for the records the block can hold, however many it announces.
  names.reserve(std::min<std::size_t>(recordCount, blockSize / record::kHeaderSize));
  std::size_t offset = kHeaderSize;
  for (std::size_t position = 0; position < recordCount; ++position) {
    if (!body.contains(offset, record::kHeaderSize)) {
      return at(position, offset) + "its 274-byte header runs past blockSize (" + std::to_string(recordCount) +
             " records announced)";
    }
    const std::uint32_t recordSize = body.u32(offset + record::kRecordSize);
    const std::uint16_t nameLength = body.u16(offset + record::kNameLength);
    // Must come before walkName and walkItems, which rely on the name ending inside the record: a
    // nameLength of 6 needs a recordSize of at least 280.
    if (recordSize < record::kHeaderSize + nameLength) {
      return at(position, offset) + "recordSize " + std::to_string(recordSize) + " is less than 274 + nameLength " +
             std::to_string(nameLength);
    }
    if (!body.contains(offset, recordSize)) {
      return at(position, offset) + "recordSize " + std::to_string(recordSize) + " runs past blockSize";
    }
    const ByteView bytesOfRecord = body.slice(offset, recordSize);
    std::string_view name;
    if (auto problem = walkName(bytesOfRecord, nameLength, name)) return at(position, offset) + *problem;
    if (!names.insert(name).second) return at(position, offset) + "its name is already used by an earlier record";
    // All records share one item list, so its length before and after the walk marks this record's
    // part: 5 before and 8 after give firstItem 5 and itemCount 3.
    const std::size_t firstItem = index ? index->items.size() : 0;
    if (auto problem = walkItems(bytesOfRecord, record::kHeaderSize + nameLength, index ? &index->items : nullptr)) {
      return at(position, offset) + *problem;
    }
    if (index) {
      index->records.push_back(
          {static_cast<std::uint32_t>(offset), recordSize, nameLength, firstItem, index->items.size() - firstItem});
    }
    offset += recordSize;
  }
  // Each record was held within blockSize, so a difference here means bytes left over after the
  // last one. A block with no records must be exactly 12 bytes long.
  if (offset != blockSize) {
    return "blockSize " + std::to_string(blockSize) + " is not 12 plus the records' sizes (" + std::to_string(offset) +
           ")";
  }
  return std::nullopt;
}

}  // namespace orv::hostblocks
