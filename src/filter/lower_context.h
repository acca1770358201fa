#pragma once
// The state of one Orv_LowerCss call: the lowered text, and the block that carries it to the
// host until it is handed over.
#include "platform/platform.h"

namespace orv {

class LowerContext final {
 public:
  LowerContext(const void* cssText, void** outputBlock) : callerText_(cssText), outputBlock_(outputBlock) {}
  ~LowerContext();  // frees a block not handed over
  LowerContext(const LowerContext&) = delete;
  LowerContext& operator=(const LowerContext&) = delete;

  // Reads, lowers and delivers; raises a FilterError.
  void convert();

 private:
  const void* callerText_;
  void** outputBlock_;
  platform::MemHandle block_ = nullptr;
};

}  // namespace orv
