#pragma once
// The state of one Orv_Import call.
#include <cstdint>

namespace orv {

class ImportContext {
 public:
  ImportContext(void* reserved1, void* reserved2, const void* cssText, void** outputBlock, void* reserved5,
                void* reserved6);
  ~ImportContext();  // release: runs on success and failure alike
  ImportContext(const ImportContext&) = delete;
  ImportContext& operator=(const ImportContext&) = delete;

  // decodeText, parse, importStyles, handOver; raises a FilterError.
  void convert();
};

}  // namespace orv
