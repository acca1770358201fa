// Movable global memory. Each block's bytes are one malloc'd allocation of exactly the size
// asked, so AddressSanitizer reports a read one byte past a block's end. A resize always
// hands out a new handle (even when the bytes stay where they are), so a caller that keeps
// using the old handle fails at once instead of by chance.
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/platform.h"
#include "platform/posix/faults.h"
#include "platform/posix/handle_registry.h"
#include "platform/posix/posix_host.h"

namespace orv::platform {
namespace posix {
namespace {

// Larger requests fail, as they would on a real system; it also keeps them away from the
// sanitizers' allocation limit, which aborts instead of failing.
constexpr std::size_t kMaxBlockBytes = std::size_t{1} << 40;

struct Block {
  void* bytes;  // null when size is 0
  std::size_t size;
  std::atomic<unsigned> locks;
};

HandleRegistry& blocks() {
  static HandleRegistry registry;
  return registry;
}

Block* blockOf(MemHandle handle) {
  if (handle == nullptr || !blocks().contains(handle)) return nullptr;
  return static_cast<Block*>(handle);
}

MemHandle registerBlock(void* bytes, std::size_t size, unsigned locks) {
  // The failures of the system's allocator below are not reached in tests: ASan stops a
  // process whose allocation fails instead of returning null.
  auto* block = new (std::nothrow) Block{bytes, size, {locks}};
  // untestable: the allocator failing, which ASan does not let a test see
  if (block == nullptr) {
    std::free(bytes);
    return nullptr;
  }
  blocks().add(block);
  return block;
}

MemHandle allocate(std::size_t bytes) {
  if (bytes > kMaxBlockBytes) return nullptr;
  void* data = nullptr;
  if (bytes != 0) {
    data = std::calloc(bytes, 1);
    // untestable: the allocator failing, which ASan does not let a test see
    if (data == nullptr) return nullptr;
  }
  return registerBlock(data, bytes, 0);
}

MemHandle reallocate(MemHandle handle, std::size_t bytes) {
  Block* block = blockOf(handle);
  if (block == nullptr || bytes > kMaxBlockBytes) return nullptr;
  void* data = nullptr;
  if (bytes == 0) {
    std::free(block->bytes);
  } else {
    data = std::realloc(block->bytes, bytes);
    // untestable: the allocator failing, which ASan does not let a test see (the old block stays)
    if (data == nullptr) return nullptr;
    if (bytes > block->size) std::memset(static_cast<char*>(data) + block->size, 0, bytes - block->size);
  }
  // From here the old bytes are gone: the new handle must exist even if its record cannot be
  // allocated, so the old record is reused for it in that case.
  const unsigned locks = block->locks.load();
  blocks().remove(block);
  auto* moved = new (std::nothrow) Block{data, bytes, {locks}};
  // untestable: the allocator failing, which ASan does not let a test see
  if (moved == nullptr) {
    block->bytes = data;
    block->size = bytes;
    blocks().add(block);
    return block;
  }
  delete block;
  blocks().add(moved);
  return moved;
}

void* lock(MemHandle handle) {
  Block* block = blockOf(handle);
  // As on Windows, a zero-byte block cannot be locked.
  if (block == nullptr || block->size == 0) return nullptr;
  ++block->locks;
  return block->bytes;
}

}  // namespace

MemHandle hostAlloc(std::size_t bytes) { return allocate(bytes); }
MemHandle hostReAlloc(MemHandle handle, std::size_t bytes) { return reallocate(handle, bytes); }
void* hostLock(MemHandle handle) { return lock(handle); }
std::size_t liveBlocks() { return blocks().size(); }

}  // namespace posix

MemHandle globalAlloc(std::size_t bytes) {
  if (posix::faultDue(posix::Fault::Alloc)) return nullptr;
  return posix::allocate(bytes);
}

MemHandle globalReAlloc(MemHandle handle, std::size_t bytes) {
  if (posix::faultDue(posix::Fault::Realloc)) return nullptr;
  return posix::reallocate(handle, bytes);
}

void* globalLock(MemHandle handle) {
  if (posix::faultDue(posix::Fault::Lock)) return nullptr;
  return posix::lock(handle);
}

bool globalUnlock(MemHandle handle) {
  posix::Block* block = posix::blockOf(handle);
  if (block == nullptr) return false;
  unsigned locks = block->locks.load();
  while (locks != 0) {
    // untestable: fails only when another thread changed the count meanwhile, or spuriously
    if (block->locks.compare_exchange_weak(locks, locks - 1)) return true;
  }
  return false;  // not locked
}

std::size_t globalSize(MemHandle handle) {
  const posix::Block* block = posix::blockOf(handle);
  return block == nullptr ? 0 : block->size;
}

void globalFree(MemHandle handle) {
  posix::Block* block = posix::blockOf(handle);
  // untestable: remove() fails only when another thread freed the block since blockOf()
  if (block == nullptr || !posix::blocks().remove(block)) return;
  std::free(block->bytes);
  delete block;
}

}  // namespace orv::platform
