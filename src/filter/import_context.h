#pragma once
// The state of one Orv_Import call.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "css/model/stylesheet.h"
#include "filter/started_names.h"
#include "hostformat/record_block.h"
#include "hostformat/style_record.h"
#include "import/record_channel.h"
#include "platform/platform.h"

namespace orv {

class ImportContext final : private import::RecordChannel {
 public:
  ImportContext(void* reserved1, void* reserved2, const void* cssText, void** outputBlock, void* reserved5,
                void* reserved6);
  ~ImportContext();  // release: runs on success and failure alike
  ImportContext(const ImportContext&) = delete;
  ImportContext& operator=(const ImportContext&) = delete;

  // decodeText, parse, importStyles, handOver; raises a FilterError.
  void convert();

 private:
  // The record buffer starts at this size and grows only for a record that alone does not fit.
  static constexpr std::uint32_t kInitialCapacity = 64000;

  void decodeText();
  void decodeWideText(bool swapped);
  void handOver();
  // Moves the finished records, or everything, from the buffer to the record block.
  void flushRecords(bool all);

  bool setStyleName(const std::string& name) override;
  bool isDuplicateName() override;
  void beginRecord() override;
  record::Header& recordHeader() override { return recordHeader_; }
  void appendBytes(const void* bytes, std::size_t count) override;
  void endRecord() override;

  const void* callerText_;
  void** outputBlock_;
  const char* cssText_ = nullptr;  // the 8-bit text the reader reads
  std::unique_ptr<char[]> decodedText_;
  std::unique_ptr<css::Stylesheet> stylesheet_;

  std::unique_ptr<std::uint8_t[]> outBuffer_;
  std::uint32_t outCapacity_ = 0;
  std::uint32_t outUsed_ = 0;
  std::uint32_t recordStart_ = 0;  // offset of the record under construction
  std::uint32_t recordBytes_ = 0;
  record::Header recordHeader_;

  // The record block header as it will be written; blockSize counts the bytes moved so far.
  std::uint32_t blockSize_ = recordblock::kHeaderSize;
  std::uint32_t recordCount_ = 0;
  platform::MemHandle outputHandle_ = nullptr;

  std::u16string styleNameWide_;  // with its terminating zero unit
  std::size_t styleNameHash_ = 0;
  // The code page's unit of each byte when it converts bytes one to one. Then names convert
  // byte by byte and, as the driver names each text once, no name comes twice.
  std::optional<std::array<char16_t, 256>> oneToOneUnits_;
  // Otherwise the UTF-16 names of the records started, so that the duplicate test is one lookup.
  StartedNames startedNames_;
};

}  // namespace orv
