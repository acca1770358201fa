#pragma once
// The C++ face of the host library's record block reader (orvcss/records.h) for the tool, the
// tests, the fuzzers and the benchmarks: a whole block parsed into values at once.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "hostformat/bytes.h"
#include "hostformat/record_block_layout.h"
#include "hostformat/style_record.h"
#include "orvcss/records.h"

namespace orv::recordblock {

struct Item {
  std::size_t offset = 0;  // from the start of its record
  std::uint32_t size = 0;
  std::uint32_t kind = 0;
  std::uint32_t value = 0;
  std::uint32_t payloadType = 0;
  ByteView payload;  // the bytes after the head; points into the block
};

struct Record {
  std::size_t offset = 0;  // from the start of the block
  record::Header header;
  std::u16string name;  // the code units before the terminating zero unit
  std::vector<Item> items;
};

struct Block {
  std::uint32_t blockSize = 0;
  std::uint32_t headerSize = 0;
  std::uint32_t recordCount = 0;
  std::vector<Record> records;
};

// A memory block may be larger than the block it holds (a host's allocator may round up);
// AtMost accepts such trailing bytes, Exact does not.
enum class Extent { Exact, AtMost };

// Checks that look only at the records' headers and names need not have their items read
// into values: the block is checked whole either way.
enum class Items { Read, Skipped };

inline unsigned flagsOf(Extent extent) { return extent == Extent::AtMost ? ORVREC_ALLOW_TRAILING : 0u; }

// The first problem that makes the block ill-formed, in words, or nothing.
inline std::optional<std::string> findProblem(ByteView bytes, Extent extent = Extent::Exact) {
  OrvRecordsError error;
  if (OrvRecords_Check(bytes.data(), bytes.size(), flagsOf(extent), &error) == ORVREC_OK) return std::nullopt;
  return std::string(error.message);
}

// A block opened by the host library, closed with this object; a malformed block throws
// std::invalid_argument carrying the problem.
class OpenBlock {
 public:
  OpenBlock(ByteView bytes, Extent extent) {
    OrvRecordsError error;
    if (OrvRecords_Open(bytes.data(), bytes.size(), flagsOf(extent), &handle_, &error) != ORVREC_OK) {
      throw std::invalid_argument(error.message);
    }
  }
  ~OpenBlock() { OrvRecords_Close(handle_); }
  OpenBlock(const OpenBlock&) = delete;
  OpenBlock& operator=(const OpenBlock&) = delete;

  OrvRecordBlock* handle() const { return handle_; }

 private:
  OrvRecordBlock* handle_ = nullptr;
};

// The records of a well-formed block (their items left empty when Skipped); throws
// std::invalid_argument carrying the problem otherwise.
inline Block parse(ByteView bytes, Extent extent = Extent::Exact, Items items = Items::Read) {
  const OpenBlock open(bytes, extent);
  OrvRecordBlock* handle = open.handle();
  OrvRecordsError error;
  const auto check = [&error](int status) {
    // untestable: the host library answers for every record and item of a block it opened
    if (status != ORVREC_OK) throw std::runtime_error(error.message);
  };

  Block block;
  block.blockSize = OrvRecords_BlockSize(handle);
  block.headerSize = static_cast<std::uint32_t>(kHeaderSize);
  block.recordCount = OrvRecords_Count(handle);
  block.records.resize(block.recordCount);
  std::vector<std::uint16_t> units;  // one buffer for every name
  for (std::size_t index = 0; index < block.records.size(); ++index) {
    Record& record = block.records[index];
    OrvRecord fields;
    check(OrvRecords_Get(handle, index, &fields, &error));
    record.offset = fields.offset;
    record.header = record::Header(bytes.slice(fields.offset, record::kHeaderSize));
    std::size_t length = 0;
    units.resize(fields.nameLength / 2u);
    check(OrvRecords_NameUtf16(handle, index, units.data(), units.size(), &length, &error));
    record.name.assign(units.begin(), units.begin() + static_cast<std::ptrdiff_t>(length));
    if (items == Items::Skipped) continue;
    record.items.resize(fields.itemCount);
    for (std::size_t i = 0; i < record.items.size(); ++i) {
      OrvItem item;
      check(OrvRecords_Item(handle, index, i, &item, &error));
      record.items[i] = {
          item.offset,      item.itemSize,
          item.itemKind,    item.itemValue,
          item.payloadType, bytes.slice(fields.offset + item.offset + record::item::kHeadSize, item.payloadSize)};
    }
  }
  return block;
}

// One record of a block findProblem accepts, the first at offset 12, each next one at the
// offset plus its recordSize, read alone so that a reader of a large block holds one record at
// a time and no index of them all; its item payloads point into the block. Throws
// std::invalid_argument where no well-formed record lies at the offset.
inline Record recordAt(ByteView block, std::size_t offset) {
  if (!block.contains(offset, record::kHeaderSize)) throw std::invalid_argument("no record header at this offset");
  const std::uint32_t size = block.u32(offset + record::kRecordSize);
  if (size < record::kHeaderSize || !block.contains(offset, size)) {
    throw std::invalid_argument("recordSize " + std::to_string(size) + " does not fit the block");
  }
  // The record as a block of its own, which the host library reads as it reads any block.
  std::vector<std::uint8_t> alone(kHeaderSize + size);
  const MutableByteView head(alone.data(), kHeaderSize);
  head.putU32(kBlockSize, static_cast<std::uint32_t>(alone.size()));
  head.putU32(kHeaderSizeField, static_cast<std::uint32_t>(kHeaderSize));
  head.putU32(kRecordCount, 1);
  block.copyTo(offset, size, alone.data() + kHeaderSize);
  Block one = parse(ByteView(alone.data(), alone.size()));
  Record record = std::move(one.records.front());
  record.offset = offset;
  for (Item& item : record.items) {
    item.payload = block.slice(offset + item.offset + record::item::kHeadSize, item.payload.size());
  }
  return record;
}

}  // namespace orv::recordblock
