/*
 * Exercises the cell pool through allocate and release alone: cells must be distinct, 16-byte
 * aligned, reusable, and releasable on another thread. The tests write a tag over live cells and
 * read it back later, so memory handed out twice shows up as a damaged tag. A request above
 * kCellBytes and a null release are run too, with no expectation beyond completing.
 */
#include "css/model/cell_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

namespace orv::css {
namespace {

// Fills a cell with a pattern of its own, to find overlapping or reused live cells.
void Mark(void* cell, std::uint8_t tag) { std::memset(cell, tag, cells::kCellBytes); }
bool Marked(const void* cell, std::uint8_t tag) {
  const auto* bytes = static_cast<const std::uint8_t*>(cell);
  return std::all_of(bytes, bytes + cells::kCellBytes, [&](std::uint8_t b) { return b == tag; });
}

TEST(CellPool, LiveCellsNeverOverlapAcrossSlabsAndReleasedOnesAreReused) {
  // Enough cells for several slabs; every other one released and taken again.
  std::vector<void*> live(5000);
  for (std::size_t i = 0; i < live.size(); ++i) {
    live[i] = cells::allocate(cells::kCellBytes);
    ASSERT_EQ(reinterpret_cast<std::uintptr_t>(live[i]) % 16, 0u);
    // The tag is i modulo 256, so cells 0 and 256 carry the same one; the address set below
    // catches such a pair if they coincide.
    Mark(live[i], static_cast<std::uint8_t>(i));
  }
  EXPECT_EQ(std::set<void*>(live.begin(), live.end()).size(), live.size());
  for (std::size_t i = 0; i < live.size(); i += 2) cells::release(live[i], cells::kCellBytes);
  std::set<void*> released;
  for (std::size_t i = 0; i < live.size(); i += 2) released.insert(live[i]);
  std::size_t reused = 0;
  for (std::size_t i = 0; i < live.size(); i += 2) {
    // A request smaller than a cell still has to yield a whole one: Mark writes kCellBytes bytes
    // here, and the last loop releases these cells with kCellBytes although sizeof(int) was asked
    // for.
    live[i] = cells::allocate(sizeof(int));
    reused += released.count(live[i]);
    Mark(live[i], static_cast<std::uint8_t>(i));
  }
  EXPECT_EQ(reused, released.size()) << "released cells are handed out before new ones";
  for (std::size_t i = 0; i < live.size(); ++i) {
    ASSERT_TRUE(Marked(live[i], static_cast<std::uint8_t>(i))) << "cell " << i;
    cells::release(live[i], cells::kCellBytes);
  }
}

TEST(CellPool, ObjectsLargerThanACellComeFromTheHeap) {
  void* large = cells::allocate(cells::kCellBytes + 1);
  std::memset(large, 1, cells::kCellBytes + 1);
  cells::release(large, cells::kCellBytes + 1);
  cells::release(nullptr, cells::kCellBytes);
}

TEST(CellPool, CellsMayBeReleasedOnAnotherThread) {
  constexpr int kThreads = 4;
  constexpr int kCells = 20000;
  std::vector<std::vector<void*>> made(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kCells; ++i) {
        made[t].push_back(cells::allocate(cells::kCellBytes));
        Mark(made[t].back(), static_cast<std::uint8_t>(t));
        // Indices 0, 3, ..., 19998 go back at once, which mixes reuse with allocation: 6667 cells
        // are released here and 13333 per thread are left for the second round.
        if (i % 3 == 0) {
          cells::release(made[t].back(), cells::kCellBytes);
          made[t].pop_back();
        }
      }
    });
  }
  // The makers have ended before the second round starts, so cells outlive their allocating thread
  // and the lists in made can be read without a lock.
  for (auto& thread : threads) thread.join();
  threads.clear();
  // Each thread releases what another made.
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (void* cell : made[(t + 1) % kThreads]) {
        EXPECT_TRUE(Marked(cell, static_cast<std::uint8_t>((t + 1) % kThreads)));
        cells::release(cell, cells::kCellBytes);
      }
    });
  }
  for (auto& thread : threads) thread.join();
}

}  // namespace
}  // namespace orv::css
