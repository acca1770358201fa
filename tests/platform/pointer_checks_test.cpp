/*
 * Checks the functions that say whether memory can be read or written and whether a string ends
 * within readable memory, using pages of known protection. The fixture maps three adjacent pages
 * with less access from one to the next, so a single range or text can cross from one protection
 * into another. Many of the pointers would crash the process if simply followed, so a check has to
 * answer false without faulting. The joint check of a block and a string is compared with the
 * answers of the separate checks.
 */
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

#include "platform/platform.h"

namespace orv::platform {
namespace {

// Three pages: readable and writable, read-only, inaccessible.
class PointerChecks : public ::testing::Test {
 protected:
  void SetUp() override {
    page_ = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    void* map = ::mmap(nullptr, 3 * page_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(map, MAP_FAILED);
    base_ = static_cast<char*>(map);
    // Filled before the protection changes, since writing to the second page would crash
    // afterwards. No byte is zero, so a text started here has no end until a test puts one in.
    std::memset(base_, 'a', 2 * page_);
    ASSERT_EQ(::mprotect(readOnly(), page_, PROT_READ), 0);
    ASSERT_EQ(::mprotect(inaccessible(), page_, PROT_NONE), 0);
  }
  void TearDown() override { ::munmap(base_, 3 * page_); }

  char* writable() const { return base_; }
  char* readOnly() const { return base_ + page_; }
  char* inaccessible() const { return base_ + 2 * page_; }

  std::size_t page_ = 0;
  char* base_ = nullptr;
};

TEST_F(PointerChecks, ReadAndWriteFollowTheProtectionOfEveryPageTouched) {
  EXPECT_TRUE(canRead(writable(), 2 * page_));
  EXPECT_TRUE(canWrite(writable(), page_));
  EXPECT_TRUE(canRead(readOnly(), page_));
  EXPECT_FALSE(canWrite(readOnly(), 1));
  // Four of the eight bytes lie in the writable page and four in the read-only one, so looking at
  // the first page alone would give the wrong answer.
  EXPECT_FALSE(canWrite(readOnly() - 4, 8)) << "a range reaching into a read-only page";
  EXPECT_FALSE(canRead(inaccessible(), 1));
  EXPECT_FALSE(canRead(readOnly() + page_ - 4, 8)) << "a range reaching into an inaccessible page";
  EXPECT_FALSE(canWrite(inaccessible(), 8));
}

TEST_F(PointerChecks, WriteCheckLeavesTheBytesAsTheyWere) {
  for (std::size_t i = 0; i < page_; ++i) writable()[i] = static_cast<char>(i * 7);
  // The range starts at an odd offset and runs to the end of the page; the pattern around and
  // inside it shows a changed byte.
  ASSERT_TRUE(canWrite(writable() + 3, page_ - 3));
  for (std::size_t i = 0; i < page_; ++i) ASSERT_EQ(writable()[i], static_cast<char>(i * 7)) << "byte " << i;
}

TEST_F(PointerChecks, NullWrapAroundAndEmptyRanges) {
  EXPECT_FALSE(canRead(nullptr, 1));
  EXPECT_FALSE(canWrite(nullptr, 8));
  EXPECT_TRUE(canRead(nullptr, 0)) << "nothing to read is never bad";
  EXPECT_TRUE(canWrite(inaccessible(), 0));
  // Only four addresses are left from here to the top. Start plus size would wrap around to 4,
  // which a plain comparison of the end with a limit would accept.
  const auto* top = reinterpret_cast<const void*>(UINTPTR_MAX - 3);
  EXPECT_FALSE(canRead(top, 8));
  EXPECT_FALSE(canWrite(const_cast<void*>(top), 8));
  EXPECT_FALSE(canReadString(static_cast<const char*>(top))) << "a text whose pages would pass the end of memory";
}

TEST_F(PointerChecks, StringsAreReadUpToTheirZero) {
  EXPECT_FALSE(canReadString(nullptr));
  char* last = readOnly() + page_ - 1;
  // The read-only page is all 'a': its text runs into the inaccessible page.
  EXPECT_FALSE(canReadString(readOnly()));
  EXPECT_FALSE(canReadString(writable())) << "a text over two pages and into the third";
  ASSERT_EQ(::mprotect(readOnly(), page_, PROT_READ | PROT_WRITE), 0);
  *last = '\0';
  EXPECT_TRUE(canReadString(writable())) << "its zero is the last readable byte";
  EXPECT_TRUE(canReadString(last));
  EXPECT_FALSE(canReadString(inaccessible()));
}

TEST_F(PointerChecks, BlockAndStringTogetherAnswerAsTheSeparateChecks) {
  // A zero near the end of the read-only page, so that some texts end there and others (in
  // the inaccessible page) do not.
  ASSERT_EQ(::mprotect(readOnly(), page_, PROT_READ | PROT_WRITE), 0);
  // The text at page_ - 3 is one 'a' and this zero; the one at page_ - 1 starts behind the zero
  // and runs into the inaccessible page.
  readOnly()[page_ - 2] = '\0';
  ASSERT_EQ(::mprotect(readOnly(), page_, PROT_READ), 0);
  // None of these values is zero, so the text at writable() + 9 runs on to the zero in the second
  // page.
  for (std::size_t i = 0; i < 16; ++i) writable()[i] = static_cast<char>(i + 1);
  // With 8 bytes, the block at page_ - 4 reaches into the read-only page, while the one at
  // readOnly() - 8 ends just before it and is writable.
  char* const blocks[] = {writable(), writable() + page_ - 4, readOnly() - 8, readOnly(), inaccessible(), nullptr};
  const char* const texts[] = {writable() + 9, readOnly() + page_ - 3, readOnly() + page_ - 1, inaccessible(), nullptr};
  // Blocks of 8 bytes take the joint check; empty ones and those of more than a page the separate ones.
  for (const std::size_t bytes : {std::size_t{8}, std::size_t{0}, page_ + 8}) {
    for (char* block : blocks) {
      for (const char* text : texts) {
        const bool writable = canWrite(block, bytes);
        const WritableAndString checked = checkWritableAndString(block, bytes, text);
        EXPECT_EQ(checked.blockWritable, writable)
            << bytes << " " << static_cast<void*>(block) << " " << static_cast<const void*>(text);
        // The text counts as readable only when the block is writable too, so a bad block gives
        // false for both answers whatever the text is.
        EXPECT_EQ(checked.textReadable, writable && text != nullptr && canReadString(text))
            << bytes << " " << static_cast<void*>(block) << " " << static_cast<const void*>(text);
      }
    }
  }
  for (std::size_t i = 0; i < 16; ++i) ASSERT_EQ(writable()[i], static_cast<char>(i + 1)) << "byte " << i;
}

TEST(PointerChecksOfLongStrings, AreReadAcrossHundredsOfPagesUpToTheFirstBadOne) {
  // 600 readable pages and an inaccessible one: more pages than one probe takes at a time.
  const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  constexpr std::size_t kPages = 600;
  void* map = ::mmap(nullptr, (kPages + 1) * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(map, MAP_FAILED);
  char* const text = static_cast<char*>(map);
  std::memset(text, 'a', kPages * page);
  ASSERT_EQ(::mprotect(text + kPages * page, page, PROT_NONE), 0);
  // A block that is writable, so the text alone decides the joint answer.
  void* block = nullptr;
  EXPECT_FALSE(canReadString(text + 5)) << "runs into the inaccessible page";
  EXPECT_FALSE(checkWritableAndString(&block, sizeof block, text + 5).textReadable);
  for (const std::size_t zeroAt : {std::size_t{2} * page, std::size_t{256} * page + 3, kPages * page - 1}) {
    text[zeroAt] = '\0';
    EXPECT_TRUE(canReadString(text + 5)) << "zero at " << zeroAt;
    EXPECT_TRUE(checkWritableAndString(&block, sizeof block, text + 5).textReadable) << "zero at " << zeroAt;
    // Put back, so that the next round's text can end only at its own zero.
    text[zeroAt] = 'a';
  }
  ::munmap(map, (kPages + 1) * page);
}

}  // namespace
}  // namespace orv::platform
