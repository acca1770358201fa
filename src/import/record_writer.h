#pragma once
// The records of one import on their way to the host: each is written where the host gets
// it, in the record block, a movable global memory block that stays locked while it is
// written and grows a few times at most, by a part of its size.
#include <cstddef>
#include <cstdint>

#include "hostformat/bytes.h"
#include "hostformat/record_block_layout.h"
#include "hostformat/style_record.h"
#include "platform/platform.h"

namespace orv::import {

class RecordWriter {
 public:
  // The first size of the block when nothing is known of the records to come.
  static constexpr std::uint32_t kInitialCapacity = 16384;

  RecordWriter() = default;
  ~RecordWriter();  // frees the record block unless it was handed over
  RecordWriter(const RecordWriter&) = delete;
  RecordWriter& operator=(const RecordWriter&) = delete;

  // The bytes that the headers and names of the records to come take (about: some may not be
  // written), so that the block is made about the size of the records at once, and grows by
  // what the records written so far take beyond their headers and names.
  void expectHeaderAndNameBytes(std::size_t bytes);

  // Starts a record: the default header (zero but for the colour markers and nameLength), then
  // room for its name of nameBytes bytes (the terminating zero unit included), to be written
  // whole by the caller before anything else is placed.
  MutableByteView beginRecord(std::size_t nameBytes);
  // The header of the record under construction where it lies; valid until more bytes are
  // placed, which may move the block.
  record::HeaderPlace recordHeader() { return record::HeaderPlace(block(), recordStart_); }
  // Where the record under construction lies, for a later record to repeat it.
  std::uint32_t recordOffset() const { return recordStart_; }
  // Gives the record under construction, right after beginRecord, the header fields and the
  // items of the finished record at offset; its name and size stay its own.
  void repeatRecord(std::uint32_t offset);
  // Places bytes at the end of the record under construction.
  void appendBytes(const void* bytes, std::size_t count) { extend(count).copyFrom(0, bytes, count); }
  // Room for count bytes at the end of the record under construction, to be written whole by
  // the caller before anything else is placed. The room is zero: the block is allocated and
  // grown with its added bytes zero, and nothing is written beyond the bytes in use.
  MutableByteView extend(std::size_t count) {
    if (std::size_t{used_} + count > capacity_) grow(count);
    const MutableByteView added = block().slice(used_, count);
    used_ += static_cast<std::uint32_t>(count);
    return added;
  }
  void endRecord();

  // Writes the block's header, cuts the block to the bytes in use and gives it away.
  platform::MemHandle handOver();

 private:
  MutableByteView block() const { return MutableByteView(base_, capacity_); }
  // Makes the block larger, so that count more bytes fit.
  void grow(std::size_t count);
  // The size the block grows to from its present one.
  std::size_t grownCapacity() const;
  // Allocates or resizes the block to capacity bytes and locks it.
  void resize(std::size_t capacity);

  platform::MemHandle handle_ = nullptr;
  std::uint8_t* base_ = nullptr;  // the block while it is locked
  std::uint32_t capacity_ = 0;    // the block's size
  std::size_t firstCapacity_ = kInitialCapacity;
  std::size_t expectedHeaderAndNameBytes_ = 0;
  std::size_t headerAndNameBytes_ = 0;  // of the records begun so far
  // The record block header as it will be written: blockSize is the length in use, the bytes
  // before it the records written so far (the first 12 are the header's).
  std::uint32_t used_ = recordblock::kHeaderSize;
  std::uint32_t recordCount_ = 0;
  std::uint32_t recordStart_ = 0;  // offset of the record under construction
};

}  // namespace orv::import
