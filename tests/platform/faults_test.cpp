/*
 * Checks the schedules that make chosen memory operations fail on demand. A test arms one kind of
 * operation at its nth use, then allocates, locks or resizes, and reads the outcome from null
 * results or from the operation count. Schedules and counts belong to the thread, not to the
 * fixture object, so the fixture clears them before and after each test.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/platform.h"
#include "platform/posix/posix_host.h"

namespace orv::platform::posix {
namespace {

class Faults : public ::testing::Test {
 protected:
  void SetUp() override { clearFaults(); }
  void TearDown() override { clearFaults(); }
};

// Makes `count` allocations and tells which failed, freeing the others.
std::string allocationPattern(int count) {
  std::string pattern;
  for (int i = 0; i < count; ++i) {
    MemHandle block = globalAlloc(1);
    pattern += block == nullptr ? 'x' : '.';
    globalFree(block);
  }
  return pattern;
}

TEST_F(Faults, OnceOrPersistentFromTheNthOperation) {
  injectFault(Fault::Alloc, 2, false);
  EXPECT_EQ(allocationPattern(4), ".x..");
  // Arming starts a new count: four allocations were already made, yet the first two after this
  // line still succeed and the third to fifth fail.
  injectFault(Fault::Alloc, 3, true);
  EXPECT_EQ(allocationPattern(5), "..xxx");
  injectFault(Fault::Alloc, 0, true);
  EXPECT_EQ(allocationPattern(2), "..") << "nth 0 disarms";
}

TEST_F(Faults, CountsOnlyTheFiltersOwnOperations) {
  MemHandle hostBlock = hostAlloc(4);
  hostLock(hostBlock);
  MemHandle moved = hostReAlloc(hostBlock, 8);
  EXPECT_EQ(operationCount(Fault::Alloc), 0u);
  EXPECT_EQ(operationCount(Fault::Lock), 0u);
  EXPECT_EQ(operationCount(Fault::Realloc), 0u);

  injectFault(Fault::Lock, 1, true);
  EXPECT_NE(hostLock(moved), nullptr) << "host calls never fail on demand";
  EXPECT_EQ(globalLock(moved), nullptr);
  // The refused lock is counted as well, while the two host locks are not.
  EXPECT_EQ(operationCount(Fault::Lock), 1u);
  globalFree(moved);
}

TEST_F(Faults, ReallocFaultLeavesTheOldBlockUsable) {
  MemHandle block = globalAlloc(4);
  // The fault is spent by the first resize. The failed call returns null and the caller still owns
  // the old block, so the second resize can succeed.
  injectFault(Fault::Realloc, 1, false);
  EXPECT_EQ(globalReAlloc(block, 100), nullptr);
  EXPECT_EQ(globalSize(block), 4u);
  MemHandle grown = globalReAlloc(block, 100);
  EXPECT_EQ(globalSize(grown), 100u);
  globalFree(grown);
}

TEST_F(Faults, ArePerThread) {
  injectFault(Fault::Alloc, 1, true);
  std::string other;
  std::thread([&] { other = allocationPattern(2); }).join();
  EXPECT_EQ(other, "..");
  EXPECT_EQ(allocationPattern(1), "x");
}

TEST_F(Faults, ClearResetsCountsAndSchedules) {
  allocationPattern(3);
  injectFault(Fault::Alloc, 1, true);
  clearFaults();
  EXPECT_EQ(operationCount(Fault::Alloc), 0u);
  EXPECT_EQ(allocationPattern(1), ".");
}

}  // namespace
}  // namespace orv::platform::posix
