#pragma once
// Owns one global memory block of the host: one the tool hands to the filter, or one the
// filter hands back. Frees it when it goes.
#include <cstdint>
#include <span>
#include <vector>

#include "orvcss/host.h"

namespace orvtool {

class GlobalBlock {
 public:
  explicit GlobalBlock(Host& host) : host_(&host) {}
  // A new block holding a copy of the bytes (at least one byte, so that an empty input is
  // still a block); throws ToolError when it cannot be made.
  GlobalBlock(Host& host, std::span<const std::uint8_t> bytes);
  ~GlobalBlock();
  GlobalBlock(const GlobalBlock&) = delete;
  GlobalBlock& operator=(const GlobalBlock&) = delete;

  void* handle() const { return handle_; }
  // Where the filter stores the handle of a block it delivers.
  void** receiver() { return &handle_; }
  // The whole block as the host sizes it, in place: locked from the first call until the
  // block goes. Throws ToolError when it cannot be locked.
  std::span<const std::uint8_t> view();

 private:
  Host* host_;
  void* handle_ = nullptr;
  const std::uint8_t* locked_ = nullptr;
};

}  // namespace orvtool
