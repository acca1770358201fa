/*
 * Delivers the lowered text in a global memory block whose handle reaches the caller's slot only
 * once the bytes are in place, so a failure on the way leaves the block to the destructor.
 */
#include "filter/lower_context.h"

#include <cstring>
#include <string>

#include "filter/lowering_text.h"
#include "hostformat/filter_error.h"
#include "lowering/lower_style_sheet.h"

namespace orv {

LowerContext::~LowerContext() {
  if (block_ != nullptr) platform::globalFree(block_);
}

void LowerContext::convert() {
  const LoweringText input = readLoweringText(callerText_, outputBlock_);
  const std::string bytes = inCallerForm(lowering::lowerStyleSheet(input.text, input.encoding()), input.form);
  block_ = platform::globalAlloc(bytes.size());
  if (block_ == nullptr) raise(FilterError::NoMemory);
  void* base = platform::globalLock(block_);
  if (base == nullptr) raise(FilterError::NoMemory);
  std::memcpy(base, bytes.data(), bytes.size());
  platform::globalUnlock(block_);
  std::memcpy(outputBlock_, &block_, sizeof block_);
  // The host owns the block from here; without this the destructor would free it.
  block_ = nullptr;
}

}  // namespace orv
