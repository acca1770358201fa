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

// Copies a header's bytes to a place of kHeaderSize bytes, in 16-byte pieces (see copyHeader).
// The view is made here with its constant size, so that its checks fold away.
void copyHeaderBytes(const record::Header& source, std::uint8_t* place) {
  constexpr std::size_t kPiece = 16;
  const MutableByteView target(place, record::kHeaderSize);
  std::size_t offset = 0;
  for (; offset + kPiece <= record::kHeaderSize; offset += kPiece)
    target.copyFrom(offset, source.data() + offset, kPiece);
  target.copyFrom(offset, source.data() + offset, record::kHeaderSize - offset);
}

}  // namespace

void copyHeader(const record::Header& source, record::Header& target) { copyHeaderBytes(source, target.edit().data()); }

// The buffer's bytes are all written before they are moved, so they are not cleared first.
RecordWriter::RecordWriter() : buffer_(std::make_unique_for_overwrite<std::uint8_t[]>(kInitialCapacity)) {}

RecordWriter::~RecordWriter() {
  if (handle_ != nullptr) platform::globalFree(handle_);
}

void RecordWriter::beginRecord(std::u16string_view name) {
  ++recordCount_;
  recordStart_ = used_;
  copyHeader(defaultHeader(), header_);
  const std::size_t nameBytes = 2 * name.size();
  header_.setU16(record::kNameLength, static_cast<std::uint16_t>(nameBytes));
  // The header's place is taken now and its bytes written by end; the name follows it.
  const MutableByteView placed = extend(record::kHeaderSize + nameBytes);
  placed.copyFrom(record::kHeaderSize, name.data(), nameBytes);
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

MutableByteView RecordWriter::extend(std::size_t count) {
  makeRoom(count);
  // makeRoom leaves room for count bytes after used_.
  const MutableByteView added(buffer_.get() + used_, count);
  used_ += static_cast<std::uint32_t>(count);
  return added;
}

void RecordWriter::appendBytes(const void* bytes, std::size_t count) { extend(count).copyFrom(0, bytes, count); }

ByteView RecordWriter::items() const {
  const std::uint32_t start = recordStart_ + nameEnd_;
  return ByteView(buffer_.get(), used_).slice(start, used_ - start);
}

void RecordWriter::endRecord() {
  header_.setU32(record::kRecordSize, used_ - recordStart_);
  // beginRecord took the header's place at the record's start.
  copyHeaderBytes(header_, buffer_.get() + recordStart_);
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
