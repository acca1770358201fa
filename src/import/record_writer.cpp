#include "import/record_writer.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

#include "hostformat/filter_error.h"
#include "platform/fixed_size_moves.h"

namespace orv::import {
namespace {

// The block's header tells its length in 32 bits.
constexpr std::size_t kMaxBlockBytes = std::numeric_limits<std::uint32_t>::max();

// Copies a header to its place in the block from a place that does not overlap it.
void copyHeaderBytes(const std::uint8_t* source, MutableByteView target) {
  platform::copyFixedSize<record::kHeaderSize>(target.slice(0, record::kHeaderSize).data(), source);
}

}  // namespace

RecordWriter::~RecordWriter() {
  if (handle_ == nullptr) return;
  if (base_ != nullptr) platform::globalUnlock(handle_);
  platform::globalFree(handle_);
}

void RecordWriter::expectHeaderAndNameBytes(std::size_t bytes) {
  expectedHeaderAndNameBytes_ = bytes;
  // Items add a few hundredths to most sheets' records: a sixteenth more takes them.
  firstCapacity_ = std::min(recordblock::kHeaderSize + bytes + bytes / 16, kMaxBlockBytes);
}

MutableByteView RecordWriter::beginRecord(std::size_t nameBytes) {
  ++recordCount_;
  headerAndNameBytes_ += record::kHeaderSize + nameBytes;
  recordStart_ = used_;
  const MutableByteView placed = extend(record::kHeaderSize + nameBytes);
  // The room is zero, so of the header's defaults only those that are not are written.
  record::HeaderPlace header(placed, 0);
  header.setU32(record::kTextColor, record::kAutomaticTextColor);
  header.setU32(record::kBackColor, record::kNoBackColor);
  header.setU16(record::kNameLength, static_cast<std::uint16_t>(nameBytes));
  return placed.slice(record::kHeaderSize, nameBytes);
}

void RecordWriter::repeatRecord(std::uint32_t offset) {
  const record::HeaderPlace earlier(block(), offset);
  const std::size_t itemsStart = offset + record::kHeaderSize + earlier.u16(record::kNameLength);
  const std::size_t itemBytes = offset + earlier.u32(record::kRecordSize) - itemsStart;
  const std::uint16_t nameLength = recordHeader().u16(record::kNameLength);
  copyHeaderBytes(block().slice(offset, record::kHeaderSize).data(), block().slice(recordStart_, record::kHeaderSize));
  recordHeader().setU16(record::kNameLength, nameLength);
  // The items are placed first: the block may move as it grows for them.
  const MutableByteView items = extend(itemBytes);
  items.copyFrom(0, block().slice(itemsStart, itemBytes).data(), itemBytes);
}

void RecordWriter::endRecord() { recordHeader().setU32(record::kRecordSize, used_ - recordStart_); }

void RecordWriter::grow(std::size_t count) {
  const std::size_t needed = std::size_t{used_} + count;
  // untestable: the host's 32-bit sizes end the block first, and no test writes that much
  if (needed > kMaxBlockBytes) raise(FilterError::NoMemory);
  resize(std::min(std::max(needed, handle_ == nullptr ? firstCapacity_ : grownCapacity()), kMaxBlockBytes));
}

std::size_t RecordWriter::grownCapacity() const {
  // The records to come are taken to add as much beyond their headers and names as those so
  // far, and a sixteenth more; but the block grows by a sixteenth at least, so that it is
  // resized few times, and by a quarter at most, so that it never holds much room unused.
  const double perHeaderAndName =
      static_cast<double>(used_ - recordblock::kHeaderSize) / static_cast<double>(headerAndNameBytes_);
  const double projected =
      recordblock::kHeaderSize + perHeaderAndName * static_cast<double>(expectedHeaderAndNameBytes_) * (1.0 + 1.0 / 16);
  const std::size_t least = std::size_t{capacity_} + capacity_ / 16;
  const std::size_t most = std::size_t{capacity_} + capacity_ / 4;
  if (projected <= static_cast<double>(least)) return least;
  if (projected >= static_cast<double>(most)) return most;
  return static_cast<std::size_t>(projected);
}

void RecordWriter::resize(std::size_t capacity) {
  if (handle_ == nullptr) {
    handle_ = platform::globalAlloc(capacity);
    if (handle_ == nullptr) raise(FilterError::NoMemory);
  } else {
    // Unlocked, the block may move as it grows.
    platform::globalUnlock(handle_);
    base_ = nullptr;
    const platform::MemHandle resized = platform::globalReAlloc(handle_, capacity);
    if (resized == nullptr) raise(FilterError::NoMemory);
    handle_ = resized;
  }
  capacity_ = static_cast<std::uint32_t>(capacity);
  base_ = static_cast<std::uint8_t*>(platform::globalLock(handle_));
  if (base_ == nullptr) raise(FilterError::NoMemory);
}

platform::MemHandle RecordWriter::handOver() {
  if (handle_ == nullptr) resize(recordblock::kHeaderSize);
  const MutableByteView header = block().slice(0, recordblock::kHeaderSize);
  header.putU32(recordblock::kBlockSize, used_);
  header.putU32(recordblock::kHeaderSizeField, recordblock::kHeaderSize);
  header.putU32(recordblock::kRecordCount, recordCount_);
  platform::globalUnlock(handle_);
  base_ = nullptr;
  // The host gets a block of exactly the records' length.
  if (capacity_ != used_) {
    const platform::MemHandle cut = platform::globalReAlloc(handle_, used_);
    if (cut == nullptr) raise(FilterError::NoMemory);
    handle_ = cut;
    capacity_ = used_;
  }
  return std::exchange(handle_, nullptr);
}

}  // namespace orv::import
