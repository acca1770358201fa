#include "filter/wide_text_length.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>

namespace orv {
namespace {

// Two readable pages of units that are not zero, and an inaccessible page after them.
class WideTextLength : public ::testing::Test {
 protected:
  void SetUp() override {
    page_ = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    void* map = ::mmap(nullptr, 3 * page_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(map, MAP_FAILED);
    base_ = static_cast<unsigned char*>(map);
    std::memset(base_, 'a', 2 * page_);
    ASSERT_EQ(::mprotect(base_ + 2 * page_, page_, PROT_NONE), 0);
  }
  void TearDown() override { ::munmap(base_, 3 * page_); }

  std::size_t page_ = 0;
  unsigned char* base_ = nullptr;
};

TEST_F(WideTextLength, FindsTheFirstZeroUnitWhereverTheTextBeginsAndEnds) {
  // Starts aligned, unaligned, just before a page end; zeros near the start, across and after
  // the page boundary.
  const std::size_t starts[] = {0, 1, 2, 15, page_ - 17, page_ - 16, page_ - 3, page_ - 2, page_ - 1};
  const std::size_t zeros[] = {0, 1, 7, 8, 9, 15, 16, 17, 100, 2100, 2900};
  for (const std::size_t start : starts) {
    for (const std::size_t zero : zeros) {
      unsigned char* text = base_ + start;
      if (start + 2 * zero + 2 > 2 * page_) continue;
      // A single zero byte on either side of the zero unit is no terminator.
      if (2 * zero >= 1) text[2 * zero - 1] = 0;
      text[2 * zero] = text[2 * zero + 1] = 0;
      if (start + 2 * zero + 3 <= 2 * page_) text[2 * zero + 2] = 0;
      EXPECT_EQ(wideUnitsBeforeZero(text), zero) << "start " << start << ", zero unit " << zero;
      std::memset(base_, 'a', 2 * page_);
    }
  }
}

TEST_F(WideTextLength, TextRunningIntoTheInaccessiblePageHasNoLength) {
  for (const std::size_t start : {std::size_t{0}, std::size_t{1}, page_ + 7, 2 * page_ - 2, 2 * page_ - 1})
    EXPECT_EQ(wideUnitsBeforeZero(base_ + start), 0u) << "start " << start;
  base_[2 * page_ - 2] = base_[2 * page_ - 1] = 0;
  EXPECT_EQ(wideUnitsBeforeZero(base_), page_ - 1) << "the zero is the last readable unit";
  EXPECT_EQ(wideUnitsBeforeZero(base_ + 1), 0u) << "the unaligned text's last unit is cut by the page end";
}

}  // namespace
}  // namespace orv
