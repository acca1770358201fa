// The cursor, per thread as on Windows (a thread's cursor belongs to its own input state).
// Cursors are opaque values: the arrow, current until something else is set, and the wait
// cursor are two fixed, distinct addresses.
#include "platform/platform.h"
#include "platform/posix/posix_host.h"

namespace orv::platform {
namespace posix {
namespace {

const char arrowCursor = 0;
const char hourglassCursor = 0;

Cursor cursorValue(const char& cursor) { return const_cast<char*>(&cursor); }

thread_local Cursor current = cursorValue(arrowCursor);

}  // namespace

Cursor currentCursor() { return current; }
void setCursor(Cursor cursor) { current = cursor; }
Cursor waitCursor() { return cursorValue(hourglassCursor); }

}  // namespace posix

Cursor showWaitCursor() {
  const Cursor previous = posix::currentCursor();
  posix::setCursor(posix::waitCursor());
  return previous;
}

void restoreCursor(Cursor previous) { posix::setCursor(previous); }

}  // namespace orv::platform
