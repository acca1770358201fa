#pragma once
// The state of one Orv_Export call.
#include <cstdint>

namespace orv {

class ExportContext {
 public:
  ExportContext(void* documentBlock, void* outputFile, void** outputBlock, void* callerData,
                std::uint32_t* bytesWritten);
  ~ExportContext();  // release: runs on success and failure alike
  ExportContext(const ExportContext&) = delete;
  ExportContext& operator=(const ExportContext&) = delete;

  // openChannels, the export pass, the final flush and deliver; raises a FilterError.
  void convert();
};

}  // namespace orv
