#pragma once
// The walk over a RecordBlock: the first problem that makes it ill-formed, or the place and
// size of every record and item, taken once so that later reads never leave those bounds.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "hostformat/bytes.h"

namespace orv::hostblocks {

struct ItemEntry {
  std::uint32_t offset = 0;  // from the start of its record
  std::uint32_t size = 0;
  std::uint32_t kind = 0;
  std::uint32_t value = 0;
  std::uint32_t payloadType = 0;
};

struct RecordEntry {
  std::uint32_t offset = 0;  // from the start of the block
  std::uint32_t size = 0;
  std::uint16_t nameLength = 0;
  std::size_t firstItem = 0;  // into BlockIndex::items
  std::size_t itemCount = 0;
};

struct BlockIndex {
  std::uint32_t blockSize = 0;
  std::vector<RecordEntry> records;
  std::vector<ItemEntry> items;
};

// A memory block may be larger than the block it holds (a host's allocator may round up);
// allowTrailing accepts such bytes.
// With index null only the check runs, and nothing is allocated for the records.
std::optional<std::string> walkBlock(ByteView bytes, bool allowTrailing, BlockIndex* index);

}  // namespace orv::hostblocks
