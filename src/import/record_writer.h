#pragma once
// The records of one import on their way to the host: each is assembled in a buffer of
// finished records and reaches the record block, a movable global memory block, in batches.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "hostformat/bytes.h"
#include "hostformat/record_block_layout.h"
#include "hostformat/style_record.h"
#include "platform/platform.h"

namespace orv::import {

// Assigns one record header to another. A header is a few hundred bytes: assigned whole, it is
// copied by one repeated string move, whose start-up costs more than the copy; copied in
// 16-byte pieces, it becomes a run of plain vector moves.
void copyHeader(const record::Header& source, record::Header& target);

class RecordWriter {
 public:
  // The buffer starts at this size and grows only for a record that alone does not fit.
  static constexpr std::uint32_t kInitialCapacity = 64000;

  RecordWriter();
  ~RecordWriter();  // frees the record block unless it was handed over
  RecordWriter(const RecordWriter&) = delete;
  RecordWriter& operator=(const RecordWriter&) = delete;

  // Starts a record: the default header, then the name (its terminating zero unit included).
  void beginRecord(std::u16string_view name);
  // The header of the record under construction; written over the record by endRecord.
  record::Header& recordHeader() { return header_; }
  // Places bytes at the end of the record under construction.
  void appendBytes(const void* bytes, std::size_t count);
  // Room for count bytes at the end of the record under construction, to be written whole by
  // the caller before anything else is placed (the buffer is not cleared).
  MutableByteView extend(std::size_t count);
  // The bytes placed after the name of the record under construction.
  ByteView items() const;
  void endRecord();

  // Moves what is left to the record block, writes its header and gives it away.
  platform::MemHandle handOver();

 private:
  // Moves the finished records, or everything, from the buffer to the record block.
  void flushRecords(bool all);
  // Room for count more bytes of the record under construction.
  void makeRoom(std::size_t count);

  std::unique_ptr<std::uint8_t[]> buffer_;
  std::uint32_t capacity_ = kInitialCapacity;
  std::uint32_t used_ = 0;
  std::uint32_t recordStart_ = 0;  // offset of the record under construction
  std::uint32_t nameEnd_ = 0;      // where its name ends, from its start
  record::Header header_;

  // The record block header as it will be written; blockSize counts the bytes moved so far.
  std::uint32_t blockSize_ = recordblock::kHeaderSize;
  std::uint32_t recordCount_ = 0;
  platform::MemHandle handle_ = nullptr;
};

}  // namespace orv::import
