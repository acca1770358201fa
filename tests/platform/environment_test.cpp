// The cursor, the screen resolution and the system colours.
#include <gtest/gtest.h>

#include <thread>

#include "platform/platform.h"
#include "platform/posix/posix_host.h"

namespace orv::platform {
namespace {

// The opening assertion gives the test its force: were the wait cursor already current, the later
// comparisons could not tell a switch from doing nothing.
TEST(Cursor, WaitCursorIsShownAndThePreviousOneRestored) {
  const Cursor before = posix::currentCursor();
  ASSERT_NE(before, posix::waitCursor());
  const Cursor previous = showWaitCursor();
  EXPECT_EQ(previous, before);
  EXPECT_EQ(posix::currentCursor(), posix::waitCursor());
  restoreCursor(previous);
  EXPECT_EQ(posix::currentCursor(), before);
}

// The lambda stores through a reference, and join() orders that store before the checks, so no
// lock is needed.
TEST(Cursor, IsPerThread) {
  int mine = 0;
  posix::setCursor(&mine);
  Cursor seenElsewhere = nullptr;
  std::thread([&] { seenElsewhere = posix::currentCursor(); }).join();
  EXPECT_NE(seenElsewhere, &mine);
  EXPECT_EQ(posix::currentCursor(), &mine);
}

TEST(Screen, NinetySixPixelsPerInchUnlessSet) {
  EXPECT_EQ(screenPixelsPerInchX(), 96);
  posix::setPixelsPerInch(120);
  EXPECT_EQ(screenPixelsPerInchX(), 120);
  // The resolution is shared by the whole process, so 96 goes back for whatever reads it next.
  posix::setPixelsPerInch(96);
}

TEST(SystemColors, ClassicSchemeAndBlackOutsideIt) {
  struct Row {
    int index;
    // In row 1, 0x808000 is blue 0x80, green 0x80 and red 0, a teal.
    std::uint32_t color;  // 0x00BBGGRR
  };
  const Row rows[] = {{0, 0xC0C0C0},  {1, 0x808000},  {2, 0x800000},  {5, 0xFFFFFF}, {8, 0x000000}, {15, 0xC0C0C0},
                      {16, 0x808080}, {24, 0xE1FFFF}, {30, 0xC0C0C0}, {31, 0},       {-1, 0}};
  for (const Row& row : rows) EXPECT_EQ(sysColor(row.index), row.color) << "index " << row.index;
}

}  // namespace
}  // namespace orv::platform
