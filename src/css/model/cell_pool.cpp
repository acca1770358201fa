#include "css/model/cell_pool.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <new>
#include <thread>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define ORV_POISON(address, bytes) ASAN_POISON_MEMORY_REGION(address, bytes)
#define ORV_UNPOISON(address, bytes) ASAN_UNPOISON_MEMORY_REGION(address, bytes)
#else
#define ORV_POISON(address, bytes) ((void)(address), (void)(bytes))
#define ORV_UNPOISON(address, bytes) ((void)(address), (void)(bytes))
#endif

namespace orv::css::cells {
namespace {

constexpr std::size_t kSlabBytes = 65536;  // also the slab's alignment, so a cell finds its slab

// A slab's header; its cells follow it. Cells it has never handed out lie after `bumped`.
struct Slab {
  Slab* previous = nullptr;  // in the list of slabs with cells to hand out
  Slab* next = nullptr;
  void* released = nullptr;  // cells handed back, linked through their first bytes
  std::size_t live = 0;      // cells handed out and not handed back
  std::size_t bumped = 0;    // cells handed out at least once
  bool listed = false;
};

constexpr std::size_t kFirstCell = (sizeof(Slab) + 15) / 16 * 16;
constexpr std::size_t kCellsPerSlab = (kSlabBytes - kFirstCell) / kCellBytes;
static_assert(kCellBytes % 16 == 0, "cells keep the alignment of the slab");

// The pool's sections are a few dozen instructions, too short for a mutex to pay its way.
class SpinLock {
 public:
  void lock() {
    while (held_.test_and_set(std::memory_order_acquire)) {
      while (held_.test(std::memory_order_relaxed)) std::this_thread::yield();
    }
  }
  void unlock() { held_.clear(std::memory_order_release); }

 private:
  std::atomic_flag held_;
};

class Pool {
 public:
  void* allocate() {
    const std::lock_guard<SpinLock> lock(lock_);
    if (open_ == nullptr) list(newSlab());
    Slab* slab = open_;
    void* cell;
    if (slab->released != nullptr) {
      cell = slab->released;
      ORV_UNPOISON(cell, kCellBytes);
      slab->released = *static_cast<void**>(cell);
    } else {
      cell = reinterpret_cast<std::uint8_t*>(slab) + kFirstCell + slab->bumped++ * kCellBytes;
      ORV_UNPOISON(cell, kCellBytes);
    }
    ++slab->live;
    if (slab->released == nullptr && slab->bumped == kCellsPerSlab) unlist(slab);
    return cell;
  }

  void release(void* cell) {
    const std::lock_guard<SpinLock> lock(lock_);
    auto* slab = reinterpret_cast<Slab*>(reinterpret_cast<std::uintptr_t>(cell) & ~(kSlabBytes - 1));
    *static_cast<void**>(cell) = slab->released;
    slab->released = cell;
    ORV_POISON(cell, kCellBytes);
    if (--slab->live == 0) {
      if (slab->listed) unlist(slab);
      freeSlab(slab);
    } else if (!slab->listed) {
      list(slab);
    }
  }

 private:
  Slab* newSlab() {
    void* memory = ::operator new (kSlabBytes, std::align_val_t{kSlabBytes});
    ORV_POISON(static_cast<std::uint8_t*>(memory) + kFirstCell, kSlabBytes - kFirstCell);
    return new (memory) Slab();
  }

  static void freeSlab(Slab* slab) {
    ORV_UNPOISON(slab, kSlabBytes);
    slab->~Slab();
    ::operator delete (static_cast<void*>(slab), std::align_val_t{kSlabBytes});
  }

  void list(Slab* slab) {
    slab->previous = nullptr;
    slab->next = open_;
    if (open_ != nullptr) open_->previous = slab;
    open_ = slab;
    slab->listed = true;
  }

  void unlist(Slab* slab) {
    if (slab->previous != nullptr) slab->previous->next = slab->next;
    if (slab->next != nullptr) slab->next->previous = slab->previous;
    if (open_ == slab) open_ = slab->next;
    slab->previous = slab->next = nullptr;
    slab->listed = false;
  }

  SpinLock lock_;
  Slab* open_ = nullptr;  // the slabs with cells to hand out, the one in use first
};

// Never destroyed, so that objects released during the program's exit still find it.
Pool& pool() {
  static Pool* const instance = new Pool();
  return *instance;
}

}  // namespace

void* allocate(std::size_t bytes) {
  if (bytes > kCellBytes) return ::operator new(bytes);
  return pool().allocate();
}

void release(void* cell, std::size_t bytes) noexcept {
  if (cell == nullptr) return;
  if (bytes > kCellBytes) {
    ::operator delete(cell, bytes);
    return;
  }
  pool().release(cell);
}

}  // namespace orv::css::cells
