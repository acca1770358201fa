/*
 * Replaces the process's malloc family with wrappers that forward to glibc's allocator and, while
 * armed, keep a running byte total, its peak and a count of allocations. The wrappers hand their
 * blocks to counted and released, which share four atomics with the arm and disarm calls. A
 * measurement runs as arm, work, disarm, and each arming starts again from zero.
 */
#include "allocation_counter.h"

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstddef>

// glibc lets a program replace malloc and reach its own allocator under these names.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* block);
}

namespace {

// Constant-initialised, since malloc can be called before the program's dynamic initialisers have
// run.
std::atomic<bool> armed{false};
std::atomic<std::int64_t> inUse{0};
std::atomic<std::int64_t> peak{0};
std::atomic<std::int64_t> allocations{0};

void counted(void* block) {
  if (block == nullptr || !armed.load(std::memory_order_relaxed)) return;
  allocations.fetch_add(1, std::memory_order_relaxed);
  // fetch_add returns the level before the addition, so the size is added once more: 100 bytes in
  // use and a 48-byte block give 148.
  const auto now = inUse.fetch_add(static_cast<std::int64_t>(malloc_usable_size(block)), std::memory_order_relaxed) +
                   static_cast<std::int64_t>(malloc_usable_size(block));
  std::int64_t seen = peak.load(std::memory_order_relaxed);
  // A failed exchange reloads seen, so the loop ends once another thread has stored a peak at
  // least as high.
  while (now > seen && !peak.compare_exchange_weak(seen, now, std::memory_order_relaxed)) {
  }
}

void released(void* block) {
  if (block == nullptr || !armed.load(std::memory_order_relaxed)) return;
  inUse.fetch_sub(static_cast<std::int64_t>(malloc_usable_size(block)), std::memory_order_relaxed);
}

}  // namespace

extern "C" {

void* malloc(std::size_t size) {
  void* block = __libc_malloc(size);
  counted(block);
  return block;
}

void* calloc(std::size_t count, std::size_t size) {
  void* block = __libc_calloc(count, size);
  counted(block);
  return block;
}

void* realloc(void* block, std::size_t size) {
  // The old size has to be read before the resize, which may free the block.
  released(block);
  void* moved = __libc_realloc(block, size);
  // A failed resize keeps the old block.
  counted(moved != nullptr || size == 0 ? moved : block);
  return moved;
}

void free(void* block) {
  released(block);
  __libc_free(block);
}

void* memalign(std::size_t alignment, std::size_t size) {
  void* block = __libc_memalign(alignment, size);
  counted(block);
  return block;
}

void* aligned_alloc(std::size_t alignment, std::size_t size) { return memalign(alignment, size); }

int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
  void* block = memalign(alignment, size);
  if (block == nullptr) return 12;  // ENOMEM
  *out = block;
  return 0;
}

}  // extern "C"

namespace orvbench {

void armAllocationCounter() {
  // Zeroing comes before arming, or a block counted in between would be wiped out again.
  inUse.store(0, std::memory_order_relaxed);
  peak.store(0, std::memory_order_relaxed);
  allocations.store(0, std::memory_order_relaxed);
  armed.store(true, std::memory_order_seq_cst);
}

AllocationTotals disarmAllocationCounter() {
  armed.store(false, std::memory_order_seq_cst);
  return {allocations.load(), peak.load()};
}

}  // namespace orvbench
