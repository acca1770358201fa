/*
 * Checks a block of style records and, on request, turns it into structures. findProblem and parse
 * share walk, which tests the block header and then, record by record, the sizes, the name and the
 * items, stopping at the first fault with a text that describes it. Given a Block, the same walk
 * also collects what it passes; parse throws the text as std::invalid_argument.
 */
#include "hostformat/record_block.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>
#include <unordered_set>

namespace orv::recordblock {
namespace {

using record::item::PayloadType;

// Messages number records from 1 although the index counts from 0: the first reads "record 1 (at
// offset 12): ".
std::string at(std::size_t index, std::size_t offset) {
  return "record " + std::to_string(index + 1) + " (at offset " + std::to_string(offset) + "): ";
}

// An empty result means a size that is not allowed, as distinct from kNoPayload. The 100-byte cell
// item is also of type kNoPayload, so its size alone tells that more follows the head.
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

// The items from the end of the name to the end of the record. The words of a problem are
// made only when there is one: the check runs on every block a fuzzer makes.
std::optional<std::string> walkItems(ByteView bytes, std::size_t first, std::vector<Item>* items) {
  std::size_t position = first;
  // Each accepted size is at least 16, so the position moves on and the loop ends. The items must
  // fill the record exactly: a remainder shorter than a head is a fault.
  while (position < bytes.size()) {
    const auto where = [&position] { return "item at record offset " + std::to_string(position) + ": "; };
    if (!bytes.contains(position, record::item::kHeadSize))
      return where() + "its 16-byte head runs past the record's end";
    Item item;
    item.offset = position;
    item.size = bytes.u32(position + record::item::kItemSize);
    item.kind = bytes.u32(position + record::item::kItemKind);
    item.value = bytes.u32(position + record::item::kItemValue);
    item.payloadType = bytes.u32(position + record::item::kPayloadType);
    const auto expected = payloadTypeOfSize(item.size);
    if (!expected) return where() + "itemSize " + std::to_string(item.size) + " is none of 16, 17, 20, 100";
    if (!bytes.contains(position, item.size)) {
      return where() + "itemSize " + std::to_string(item.size) + " runs past the record's end";
    }
    if (item.payloadType != *expected) {
      return where() + "payloadType " + std::to_string(item.payloadType) + " does not fit itemSize " +
             std::to_string(item.size);
    }
    item.payload = bytes.slice(position + record::item::kHeadSize, item.size - record::item::kHeadSize);
    if (items) items->push_back(item);
    position += item.size;
  }
  return std::nullopt;
}

// The name's units are kept only where `name` is given (the parse).
std::optional<std::string> walkName(ByteView bytes, std::uint16_t nameLength, std::u16string* name) {
  // The length is in bytes and includes the closing zero, so 2 is an empty name.
  if (nameLength < 2 || nameLength % 2 != 0) {
    return "nameLength " + std::to_string(nameLength) + " is not an even count of at least 2";
  }
  const std::size_t units = nameLength / 2;
  // Leaves the last unit to the test after the loop: with nameLength 8, units 0 to 2 must not be
  // zero and unit 3 must be. The reads stay inside the record because walk has compared recordSize
  // with nameLength first.
  for (std::size_t i = 0; i + 1 < units; ++i) {
    const char16_t unit = bytes.u16(record::kHeaderSize + 2 * i);
    if (unit == 0) return "the name holds a zero unit before its end";
    if (name) name->push_back(unit);
  }
  if (bytes.u16(record::kHeaderSize + 2 * (units - 1)) != 0) return "the name does not end with a zero unit";
  return std::nullopt;
}

// One walk serves both the check (block null) and the parse.
std::optional<std::string> walk(ByteView bytes, Extent extent, Block* block) {
  if (bytes.size() < kHeaderSize) {
    return "the block holds " + std::to_string(bytes.size()) + " bytes, fewer than its 12-byte header";
  }
  const std::uint32_t blockSize = bytes.u32(kBlockSize);
  const std::uint32_t headerSize = bytes.u32(kHeaderSizeField);
  const std::uint32_t recordCount = bytes.u32(kRecordCount);
  if (headerSize != kHeaderSize) return "headerSize is " + std::to_string(headerSize) + ", not 12";
  const bool sizeFits = extent == Extent::Exact ? blockSize == bytes.size() : blockSize <= bytes.size();
  if (blockSize < kHeaderSize || !sizeFits) {
    return "blockSize " + std::to_string(blockSize) + " does not match the " + std::to_string(bytes.size()) +
           " bytes given";
  }
  // Later checks use this slice rather than the bytes given, so a record cannot reach into what
  // trails the block.
  const ByteView body = bytes.slice(0, blockSize);
  if (block) {
    block->blockSize = blockSize;
    block->headerSize = headerSize;
    block->recordCount = recordCount;
    block->records.clear();
  }

  // Names compared as their bytes in the block, zero unit included: equal bytes, equal names.
  std::unordered_set<std::string_view> names;
  // The announced count is not yet verified, so the reservation is capped by how many record
  // headers could fit: a blockSize of 2740 allows 10, whatever recordCount claims.
  names.reserve(std::min<std::size_t>(recordCount, blockSize / record::kHeaderSize));
  std::size_t offset = kHeaderSize;
  for (std::size_t index = 0; index < recordCount; ++index) {
    if (!body.contains(offset, record::kHeaderSize)) {
      return at(index, offset) + "its 274-byte header runs past blockSize (" + std::to_string(recordCount) +
             " records announced)";
    }
    Record current;
    current.offset = offset;
    current.header = record::Header(body.slice(offset, record::kHeaderSize));
    const std::uint32_t recordSize = current.header.u32(record::kRecordSize);
    const std::uint16_t nameLength = current.header.u16(record::kNameLength);
    // Together with the next test this must come before the name is read: the first puts the name
    // inside the record, the second puts the record inside the block.
    if (recordSize < record::kHeaderSize + nameLength) {
      return at(index, offset) + "recordSize " + std::to_string(recordSize) + " is less than 274 + nameLength " +
             std::to_string(nameLength);
    }
    if (!body.contains(offset, recordSize)) {
      return at(index, offset) + "recordSize " + std::to_string(recordSize) + " runs past blockSize";
    }
    const ByteView bytesOfRecord = body.slice(offset, recordSize);
    if (auto problem = walkName(bytesOfRecord, nameLength, block ? &current.name : nullptr)) {
      return at(index, offset) + *problem;
    }
    const ByteView nameBytes = bytesOfRecord.slice(record::kHeaderSize, nameLength);
    // The set holds views into the block, not copies, and a failed insertion reveals the
    // duplicate. Names that differ only in case count as different.
    if (!names.emplace(reinterpret_cast<const char*>(nameBytes.data()), nameBytes.size()).second) {
      return at(index, offset) + "its name is already used by an earlier record";
    }
    if (auto problem = walkItems(bytesOfRecord, record::kHeaderSize + nameLength, block ? &current.items : nullptr)) {
      return at(index, offset) + *problem;
    }
    // Added only after the record has passed its tests. After a fault the Block holds just the
    // earlier records, and parse drops it by throwing.
    if (block) block->records.push_back(std::move(current));
    offset += recordSize;
  }
  // Catches bytes left between the last record and blockSize. With a recordCount of 0, blockSize
  // must be exactly 12.
  if (offset != blockSize) {
    return "blockSize " + std::to_string(blockSize) + " is not 12 plus the records' sizes (" + std::to_string(offset) +
           ")";
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> findProblem(ByteView bytes, Extent extent) { return walk(bytes, extent, nullptr); }

Block parse(ByteView bytes, Extent extent) {
  Block block;
  if (auto problem = walk(bytes, extent, &block)) throw std::invalid_argument(*problem);
  return block;
}

}  // namespace orv::recordblock
