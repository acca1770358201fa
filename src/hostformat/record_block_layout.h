#pragma once
// The layout of the RecordBlock an import hands back: a 12-byte header (blockSize, headerSize,
// recordCount), then the StyleRecords one after another, each with its attribute items.
#include <cstddef>
#include <cstdint>

namespace orv::recordblock {

constexpr std::size_t kHeaderSize = 12;
enum Offset : std::size_t { kBlockSize = 0, kHeaderSizeField = 4, kRecordCount = 8 };

// Item lengths in use: head only, head and one byte, head and a 32-bit integer, and the
// display item of a table-like style (head and the cell block).
constexpr std::uint32_t kPlainItemSize = 16;
constexpr std::uint32_t kByteItemSize = 17;
constexpr std::uint32_t kIntItemSize = 20;
constexpr std::uint32_t kCellItemSize = 100;

}  // namespace orv::recordblock
