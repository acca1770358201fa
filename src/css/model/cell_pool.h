#pragma once
// Storage for the style sheet's most numerous objects (declarations, selectors, rules): cells
// of one size carved out of 64 KB slabs. A cell costs no allocation and no header of its own,
// releasing cells costs no later clean-up by the heap, and a slab goes back to the heap as
// soon as its last cell is released, so a style sheet leaves nothing behind. Thread-safe.
#include <cstddef>

namespace orv::css::cells {

inline constexpr std::size_t kCellBytes = 48;

// Larger requests are passed to the heap, so that a class that outgrows a cell still works.
void* allocate(std::size_t bytes);
void release(void* cell, std::size_t bytes) noexcept;

// A base that gives a class, and the classes derived from it, their objects from the pool.
struct Pooled {
  static void* operator new(std::size_t bytes) { return allocate(bytes); }
  static void operator delete(void* cell, std::size_t bytes) noexcept { release(cell, bytes); }
};

}  // namespace orv::css::cells
