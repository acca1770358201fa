// The parts of the host abstraction that need nothing but its primitives.
#include <cstring>

#include "support/host_api.h"

namespace orvtest {

Handle allocBlock(const std::vector<std::uint8_t>& bytes) {
  Handle block = allocBlock(bytes.size());
  // A failed allocation was already reported by the sized overload, and an empty vector leaves
  // nothing to copy, so neither case locks the block.
  if (block == nullptr || bytes.empty()) return block;
  void* base = lockBlock(block);
  EXPECT_NE(base, nullptr) << "a new block cannot be locked";
  // The block is still returned, unfilled, so the caller keeps ownership and can free it.
  if (base == nullptr) return block;
  std::memcpy(base, bytes.data(), bytes.size());
  unlockBlock(block);
  return block;
}

std::vector<std::uint8_t> readBlock(Handle block) {
  // The size comes from the block itself, so the result may be longer than the data once stored in
  // it.
  std::vector<std::uint8_t> bytes(blockSize(block));
  if (bytes.empty()) return bytes;
  const void* base = lockBlock(block);
  EXPECT_NE(base, nullptr) << "the block cannot be locked";
  if (base == nullptr) return {};
  std::memcpy(bytes.data(), base, bytes.size());
  unlockBlock(block);
  return bytes;
}

}  // namespace orvtest
