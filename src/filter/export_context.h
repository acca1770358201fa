#pragma once
// The state of one Orv_Export call.
#include <cstdint>
#include <optional>

#include "export/export_sheet.h"
#include "export/text_buffer.h"
#include "hostformat/document_block.h"
#include "platform/platform.h"

namespace orv {

class ExportContext final : private exporter::TextDestination {
 public:
  ExportContext(void* documentBlock, void* outputFile, void** outputBlock, void* callerData,
                std::uint32_t* bytesWritten);
  ~ExportContext();  // release: runs on success and failure alike
  ExportContext(const ExportContext&) = delete;
  ExportContext& operator=(const ExportContext&) = delete;

  // openChannels, the export pass, the final flush and deliver; raises a FilterError.
  void convert();

 private:
  void openChannels();
  void openDestination();
  // Flushed text: appended to the memory block, or written to the file in one call.
  void deliverPiece(const std::uint8_t* bytes, std::uint32_t count) override;
  void deliver();
  bool memoryOutput() const { return outputFile_ == platform::invalidFileHandle(); }

  platform::MemHandle documentBlock_;
  platform::FileHandle outputFile_;
  void** outputBlock_;
  void* callerData_;
  std::uint32_t* bytesWritten_;

  std::optional<document::DocumentBlock> document_;  // locked from openChannels to release
  platform::MemHandle outputHandle_ = nullptr;       // memory output until it is handed over
  std::uint32_t totalBytes_ = 0;                     // text already delivered to the destination
  int pixelsPerInch_;
  exporter::ExportSheet sheet_;  // inside the context, which is on the heap already
  exporter::TextBuffer textBuffer_{*this};
};

}  // namespace orv
