/*
 * Checks memory blocks reached through handles: their size, counted locks, resizing, and the
 * refusal of handles that name no block. A test locks a block to get at its bytes, unlocks it, and
 * frees it through the handle the latest resize returned. The fixture compares the number of live
 * blocks before and after, so a forgotten free or a resize that keeps its old block fails at
 * teardown.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/platform.h"
#include "platform/posix/posix_host.h"

namespace orv::platform {
namespace {

class GlobalMemory : public ::testing::Test {
 protected:
  void SetUp() override { liveBefore_ = posix::liveBlocks(); }
  void TearDown() override {
    posix::clearFaults();
    EXPECT_EQ(posix::liveBlocks(), liveBefore_) << "a block was left allocated";
  }

 private:
  // Only the difference from this count matters, so blocks that were live before the test do no
  // harm.
  std::size_t liveBefore_ = 0;
};

TEST_F(GlobalMemory, AllocatesExactlyTheSizeAskedZeroed) {
  MemHandle block = globalAlloc(37);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(globalSize(block), 37u);
  auto* bytes = static_cast<unsigned char*>(globalLock(block));
  ASSERT_NE(bytes, nullptr);
  for (int i = 0; i < 37; ++i) EXPECT_EQ(bytes[i], 0) << "byte " << i;
  EXPECT_TRUE(globalUnlock(block));
  globalFree(block);
}

TEST_F(GlobalMemory, LiveBlockCountFollowsAllocAndFree) {
  const std::size_t before = posix::liveBlocks();
  MemHandle a = globalAlloc(1);
  // A block from hostAlloc is counted and freed like one from globalAlloc.
  MemHandle b = posix::hostAlloc(2);
  EXPECT_EQ(posix::liveBlocks(), before + 2);
  globalFree(a);
  globalFree(b);
  EXPECT_EQ(posix::liveBlocks(), before);
}

TEST_F(GlobalMemory, LocksAreCounted) {
  MemHandle block = globalAlloc(4);
  void* first = globalLock(block);
  // The second lock gives the same address and raises the count to two, so two unlocks succeed and
  // a third fails.
  EXPECT_EQ(globalLock(block), first);
  EXPECT_TRUE(globalUnlock(block));
  EXPECT_TRUE(globalUnlock(block));
  EXPECT_FALSE(globalUnlock(block)) << "a block that is not locked cannot be unlocked";
  globalFree(block);
}

TEST_F(GlobalMemory, ZeroByteBlockExistsButCannotBeLocked) {
  MemHandle block = globalAlloc(0);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(globalSize(block), 0u);
  EXPECT_EQ(globalLock(block), nullptr);
  globalFree(block);
}

TEST_F(GlobalMemory, ResizeKeepsTheBytesZeroesTheAddedOnesAndGivesANewHandle) {
  MemHandle block = globalAlloc(3);
  std::memcpy(globalLock(block), "abc", 3);
  globalUnlock(block);

  MemHandle grown = globalReAlloc(block, 4000);
  ASSERT_NE(grown, nullptr);
  EXPECT_NE(grown, block);
  EXPECT_EQ(globalSize(block), 0u) << "the old handle is no longer valid";
  EXPECT_EQ(globalLock(block), nullptr);
  EXPECT_EQ(globalSize(grown), 4000u);
  const auto* bytes = static_cast<const unsigned char*>(globalLock(grown));
  EXPECT_EQ(std::memcmp(bytes, "abc", 3), 0);
  for (int i = 3; i < 4000; ++i) ASSERT_EQ(bytes[i], 0) << "byte " << i;
  globalUnlock(grown);

  // Shrinking keeps the leading bytes that still fit, here "ab" of "abc", and again the block goes
  // on under the returned handle.
  MemHandle shrunk = globalReAlloc(grown, 2);
  ASSERT_NE(shrunk, nullptr);
  EXPECT_EQ(globalSize(shrunk), 2u);
  EXPECT_EQ(std::memcmp(globalLock(shrunk), "ab", 2), 0);
  globalUnlock(shrunk);
  globalFree(shrunk);
}

TEST_F(GlobalMemory, ResizeToZeroBytesEmptiesTheBlockAndItCanGrowAgain) {
  MemHandle block = globalAlloc(5);
  std::memcpy(globalLock(block), "abcde", 5);
  globalUnlock(block);
  MemHandle emptied = globalReAlloc(block, 0);
  ASSERT_NE(emptied, nullptr);
  EXPECT_EQ(globalSize(emptied), 0u);
  EXPECT_EQ(globalLock(emptied), nullptr);
  // Growing from 0 to 4 bytes has nothing to keep, so all four count as added and are zero.
  MemHandle regrown = globalReAlloc(emptied, 4);
  ASSERT_NE(regrown, nullptr);
  EXPECT_EQ(std::memcmp(globalLock(regrown), "\0\0\0\0", 4), 0) << "the bytes of the emptied block are gone";
  globalUnlock(regrown);
  globalFree(regrown);
}

TEST_F(GlobalMemory, ResizeOfALockedBlockCarriesItsLock) {
  MemHandle block = globalAlloc(8);
  globalLock(block);
  MemHandle moved = globalReAlloc(block, 16);
  ASSERT_NE(moved, nullptr);
  // The one lock taken through the old handle is released through the new one; a second unlock
  // finds none left.
  EXPECT_TRUE(globalUnlock(moved));
  EXPECT_FALSE(globalUnlock(moved));
  globalFree(moved);
}

TEST_F(GlobalMemory, UnknownHandlesFailWithoutBeingFollowed) {
  int notABlock = 0;
  // The address of a local variable: following it as a block would read or free memory the
  // allocator does not own.
  MemHandle foreign = &notABlock;
  EXPECT_EQ(globalSize(foreign), 0u);
  EXPECT_EQ(globalLock(foreign), nullptr);
  EXPECT_FALSE(globalUnlock(foreign));
  EXPECT_EQ(globalReAlloc(foreign, 10), nullptr);
  globalFree(foreign);
  globalFree(nullptr);
  EXPECT_EQ(globalSize(nullptr), 0u);

  MemHandle freed = globalAlloc(1);
  globalFree(freed);
  globalFree(freed);  // a second free is ignored
  EXPECT_EQ(globalSize(freed), 0u);
}

TEST_F(GlobalMemory, AbsurdSizesFail) {
  // Adding anything to SIZE_MAX wraps around to a small number, so a size computed from it must
  // not pass for a small request.
  EXPECT_EQ(globalAlloc(SIZE_MAX), nullptr);
  MemHandle block = globalAlloc(1);
  EXPECT_EQ(globalReAlloc(block, SIZE_MAX), nullptr);
  EXPECT_EQ(globalSize(block), 1u) << "a failed resize leaves the block as it was";
  globalFree(block);
}

#if defined(__SANITIZE_ADDRESS__)
TEST_F(GlobalMemory, AReadOnePastTheEndIsCaught) {
  MemHandle block = globalAlloc(5);
  volatile auto* bytes = static_cast<volatile unsigned char*>(globalLock(block));
  // Index 5 is the first byte past the block, and volatile keeps the access from being optimised
  // away. The statement runs in a child process, so the block here is intact and still has to be
  // unlocked and freed.
  EXPECT_DEATH(bytes[5] = bytes[5] + 1, "heap-buffer-overflow");
  globalUnlock(block);
  globalFree(block);
}
#endif

}  // namespace
}  // namespace orv::platform
