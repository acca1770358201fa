#pragma once
// Reading the RecordBlock an import hands back. The well-formedness check is the yardstick of
// import's output for tests, fuzzers and the host tool; the filter itself never reads a block.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "hostformat/bytes.h"
#include "hostformat/record_block_layout.h"
#include "hostformat/style_record.h"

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

// The first problem that makes the block ill-formed, in words, or nothing.
std::optional<std::string> findProblem(ByteView bytes, Extent extent = Extent::Exact);

// The records of a well-formed block; throws std::invalid_argument carrying the problem
// otherwise.
Block parse(ByteView bytes, Extent extent = Extent::Exact);

// One record of a block findProblem accepts, the first at offset 12, each next one at the
// offset plus its recordSize: a reader of a large block holds one record at a time. Throws
// std::invalid_argument where no well-formed record lies at the offset.
Record recordAt(ByteView block, std::size_t offset);

}  // namespace orv::recordblock
