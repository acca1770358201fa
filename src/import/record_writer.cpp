#include "import/record_writer.h"

#include <bit>
#include <cstring>
#include <limits>
#include <utility>

#include "hostformat/filter_error.h"

namespace orv::import {
namespace {

// UTF-16 names are copied into records as they lie in memory, and the host's records are
// little-endian.
static_assert(std::endian::native == std::endian::little);

// Holds the record block locked while it is written.
class BlockLock {
 public:
  explicit BlockLock(platform::MemHandle handle) : handle_(handle), base_(platform::globalLock(handle)) {
    if (base_ == nullptr) raise(FilterError::NoMemory);
  }
  ~BlockLock() { platform::globalUnlock(handle_); }
  BlockLock(const BlockLock&) = delete;
  BlockLock& operator=(const BlockLock&) = delete;

  MutableByteView bytes() const { return MutableByteView(base_, platform::globalSize(handle_)); }

 private:
  platform::MemHandle handle_;
  void* base_;
};

// What every record's header holds before its conversion.
const record::Header& defaultHeader() {
  static const record::Header header = [] {
    record::Header made;
    made.setU32(record::kTextColor, record::kAutomaticTextColor);
    made.setU32(record::kBackColor, record::kNoBackColor);
    return made;
  }();
  return header;
}

}  // namespace

void copyHeader(const record::Header& source, record::Header& target) {
  constexpr std::size_t kPiece = 16;
  const MutableByteView bytes = target.edit();
  std::size_t offset = 0;
  for (; offset + kPiece <= record::kHeaderSize; offset += kPiece)
    bytes.copyFrom(offset, source.data() + offset, kPiece);
  bytes.copyFrom(offset, source.data() + offset, record::kHeaderSize - offset);
}

// The buffer's bytes are all written before they are moved, so they are not cleared first.
RecordWriter::RecordWriter() : buffer_(std::make_unique_for_overwrite<std::uint8_t[]>(kInitialCapacity)) {}

RecordWriter::~RecordWriter() {
  if (handle_ != nullptr) platform::globalFree(handle_);
}

void RecordWriter::beginRecord(std::u16string_view name) {
  ++recordCount_;
  recordStart_ = used_;
  copyHeader(defaultHeader(), header_);
  header_.setU16(record::kNameLength, static_cast<std::uint16_t>(2 * name.size()));
  // The header's place is taken now and its bytes written by end.
  makeRoom(record::kHeaderSize);
  used_ += record::kHeaderSize;
  appendBytes(name.data(), 2 * name.size());
  nameEnd_ = used_ - recordStart_;
}

void RecordWriter::makeRoom(std::size_t count) {
  if (count > std::numeric_limits<std::uint32_t>::max() - used_) raise(FilterError::Failed);
  if (used_ + count <= capacity_) return;
  if (recordStart_ != 0) flushRecords(false);
  if (used_ + count <= capacity_) return;
  const auto capacity = static_cast<std::uint32_t>(used_ + count);
  auto grown = std::make_unique_for_overwrite<std::uint8_t[]>(capacity);
  std::memcpy(grown.get(), buffer_.get(), used_);
  buffer_ = std::move(grown);
  capacity_ = capacity;
}

void RecordWriter::appendBytes(const void* bytes, std::size_t count) {
  makeRoom(count);
  MutableByteView(buffer_.get(), capacity_).copyFrom(used_, bytes, count);
  used_ += static_cast<std::uint32_t>(count);
}

ByteView RecordWriter::items() const {
  const std::uint32_t start = recordStart_ + nameEnd_;
  return ByteView(buffer_.get(), used_).slice(start, used_ - start);
}

void RecordWriter::endRecord() {
  header_.setU32(record::kRecordSize, used_ - recordStart_);
  MutableByteView(buffer_.get(), capacity_).copyFrom(recordStart_, header_.data(), record::kHeaderSize);
}

void RecordWriter::flushRecords(bool all) {
  const std::uint32_t recordBytes = all ? 0 : used_ - recordStart_;
  const std::uint32_t length = used_ - recordBytes;
  if (length == 0) return;
  // A block beyond 4 GB cannot be described by its 32-bit header.
  if (length > std::numeric_limits<std::uint32_t>::max() - blockSize_) raise(FilterError::NoMemory);
  const std::uint32_t size = blockSize_ + length;
  const platform::MemHandle resized =
      handle_ != nullptr ? platform::globalReAlloc(handle_, size) : platform::globalAlloc(size);
  if (resized == nullptr) raise(FilterError::NoMemory);
  handle_ = resized;
  {
    const BlockLock lock(handle_);
    lock.bytes().copyFrom(blockSize_, buffer_.get(), length);
  }
  blockSize_ = size;
  if (recordBytes != 0) std::memmove(buffer_.get(), buffer_.get() + recordStart_, recordBytes);
  used_ = recordBytes;
  recordStart_ = 0;
}

platform::MemHandle RecordWriter::handOver() {
  if (recordCount_ != 0) {
    flushRecords(true);
  } else {
    handle_ = platform::globalAlloc(recordblock::kHeaderSize);
    if (handle_ == nullptr) raise(FilterError::NoMemory);
  }
  {
    const BlockLock lock(handle_);
    const MutableByteView block = lock.bytes();
    block.putU32(recordblock::kBlockSize, blockSize_);
    block.putU32(recordblock::kHeaderSizeField, recordblock::kHeaderSize);
    block.putU32(recordblock::kRecordCount, recordCount_);
  }
  return std::exchange(handle_, nullptr);
}

}  // namespace orv::import
