/*
 * Copies bytes into a block of the host's memory, gives a view of a block in place, and unlocks
 * before it releases.
 */
#include "orvcss/global_block.h"

#include <algorithm>
#include <cstring>

#include "orvcss/tool_error.h"

namespace orvtool {

GlobalBlock::GlobalBlock(Host& host, std::span<const std::uint8_t> bytes) : host_(&host) {
  handle_ = host.allocate(std::max<std::size_t>(bytes.size(), 1));
  if (!handle_) throw ToolError("cannot allocate a global memory block of " + std::to_string(bytes.size()) + " bytes");
  void* base = host.lock(handle_);
  if (!base) {
    // The destructor does not run when the constructor throws, so the block is released here.
    host.release(handle_);
    handle_ = nullptr;
    throw ToolError("cannot lock a global memory block");
  }
  if (!bytes.empty()) std::memcpy(base, bytes.data(), bytes.size());
  host.unlock(handle_);
}

GlobalBlock::~GlobalBlock() {
  if (locked_) host_->unlock(handle_);
  if (handle_) host_->release(handle_);
}

std::span<const std::uint8_t> GlobalBlock::view() {
  if (!locked_) {
    // locked_ is also the sign that the lock is held: repeated calls lock once, matching the
    // single unlock in the destructor.
    locked_ = static_cast<const std::uint8_t*>(host_->lock(handle_));
    if (!locked_) throw ToolError("cannot lock the block the filter delivered");
  }
  return std::span(locked_, host_->sizeOf(handle_));
}

}  // namespace orvtool
