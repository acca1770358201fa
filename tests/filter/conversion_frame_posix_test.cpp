/*
 * Checks what runConversion returns and restores for the different ways a conversion can end. The
 * frame builds a ContextDouble from an ending and a code and calls its convert, which returns or
 * throws accordingly. The double records its life and the cursor in the shared variable seen, and
 * the test compares that record with a table row after the call.
 */
#include "filter/conversion_frame.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "platform/posix/posix_host.h"

namespace orv {
namespace {

enum class Ending { Completes, RaisesInConvert, RaisesInConstructor, HeapExhausted, LibraryFailure, Foreign };

struct Seen {
  int constructed = 0;
  int destroyed = 0;
  platform::Cursor cursorInConvert = nullptr;
  platform::Cursor cursorAtRelease = nullptr;
};

// Global because the frame creates and destroys the context itself, so the test has no object left
// to ask afterwards. It must be reset before each run.
Seen seen;

// Stands in for a context: ends as told, and notes what the frame let it see.
class ContextDouble {
 public:
  ContextDouble(Ending ending, int code) : ending_(ending), code_(code) {
    // Thrown before the count goes up. C++ runs no destructor for an object whose constructor
    // threw, so both counts stay 0 for this ending.
    if (ending == Ending::RaisesInConstructor) throw RaisedCode{code};
    ++seen.constructed;
  }
  ~ContextDouble() {
    ++seen.destroyed;
    seen.cursorAtRelease = platform::posix::currentCursor();
  }
  void convert() {
    seen.cursorInConvert = platform::posix::currentCursor();
    switch (ending_) {
      case Ending::RaisesInConvert:
        throw RaisedCode{code_};
      case Ending::HeapExhausted:
        throw std::bad_alloc();
      case Ending::LibraryFailure:
        throw std::out_of_range("field outside its buffer");
      case Ending::Foreign:
        throw 42;
      default:
        return;
    }
  }

 private:
  Ending ending_;
  int code_;
};

TEST(ConversionFrame, ResultCursorAndReleaseForEveryEnding) {
  struct Row {
    const char* what;
    Ending ending;
    int code;
    std::uint16_t result;
    bool contextExists;
  };
  // The result keeps the low 16 bits of a raised code: 0x1000A gives 0x000A, which is 10, and -1
  // gives 0xFFFF. Exceptions other than RaisedCode are expected to give 9.
  const Row rows[] = {
      {"completes", Ending::Completes, 0, 0, true},
      {"raises 5", Ending::RaisesInConvert, 5, 5, true},
      {"raises a code wider than 16 bits", Ending::RaisesInConvert, 0x1000A, 10, true},
      {"raises -1", Ending::RaisesInConvert, -1, 0xFFFF, true},
      {"constructor raises 9", Ending::RaisesInConstructor, 9, 9, false},
      {"heap exhausted", Ending::HeapExhausted, 0, 9, true},
      {"standard library failure", Ending::LibraryFailure, 0, 9, true},
      {"foreign exception", Ending::Foreign, 0, 9, true},
  };
  // Only the address matters here; it serves as a cursor value that is distinct from the wait
  // cursor.
  int callersCursor = 0;
  for (const Row& row : rows) {
    seen = Seen{};
    platform::posix::setCursor(&callersCursor);
    EXPECT_EQ(runConversion<ContextDouble>(row.ending, row.code), row.result) << row.what;
    EXPECT_EQ(platform::posix::currentCursor(), &callersCursor) << row.what << ": the cursor is restored";
    EXPECT_EQ(seen.constructed, row.contextExists ? 1 : 0) << row.what;
    EXPECT_EQ(seen.destroyed, seen.constructed) << row.what << ": the context is released";
    // Without a context neither cursor field was written, so the checks below would compare null
    // pointers.
    if (!row.contextExists) continue;
    EXPECT_EQ(seen.cursorInConvert, platform::posix::waitCursor()) << row.what << ": the wait cursor shows";
    EXPECT_EQ(seen.cursorAtRelease, &callersCursor) << row.what << ": the cursor comes back before the release";
  }
}

}  // namespace
}  // namespace orv
