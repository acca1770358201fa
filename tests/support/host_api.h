#pragma once
// What the host tests need of the system they run on, so that the same test sources run
// natively (against liborvcss.so and its POSIX host layer) and as Windows programs under Wine
// (against orvcss.dll and the real Windows API).
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvtest {

using Handle = void*;

// Movable, zero-initialised global memory, as a host makes it. allocBlock fails the test
// (and returns null) when the system refuses.
Handle allocBlock(std::size_t bytes);
Handle allocBlock(const std::vector<std::uint8_t>& bytes);
// The whole block (every byte of its allocated size).
std::vector<std::uint8_t> readBlock(Handle block);
std::size_t blockSize(Handle block);
void freeBlock(Handle block);
// Null for a block that cannot be locked.
void* lockBlock(Handle block);
void unlockBlock(Handle block);

// Frees its block when it goes out of scope.
class OwnedBlock {
 public:
  explicit OwnedBlock(Handle block = nullptr) : block_(block) {}
  ~OwnedBlock() { reset(); }
  OwnedBlock(const OwnedBlock&) = delete;
  OwnedBlock& operator=(const OwnedBlock&) = delete;

  Handle get() const { return block_; }
  // Where a call can store the handle it delivers; the previous block is freed first.
  Handle* receive() {
    reset();
    return &block_;
  }
  void reset() {
    if (block_ != nullptr) freeBlock(block_);
    block_ = nullptr;
  }

 private:
  Handle block_;
};

// The file handle value that selects memory output.
extern void* const kInvalidFile;

// A temporary file opened for reading and writing, deleted at the end; its handle is what a
// host passes to Orv_Export.
class TempFile {
 public:
  // Holds `initial` and is positioned at `position`.
  explicit TempFile(const std::string& initial = "", std::size_t position = 0);
  ~TempFile();
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  void* handle() const { return handle_; }
  std::string content() const;
  std::uint64_t position() const;

 private:
  void* handle_ = nullptr;
  struct Native;
  Native* native_ = nullptr;
};

// Cursors: the current one, making another current, the wait cursor the filter shows, and a
// cursor that is neither that nor the system's default, to tell them apart.
void* currentCursor();
void setCursor(void* cursor);
void* waitCursor();
void* distinctCursor();

// Memory a pointer check must refuse: an inaccessible page and a read-only page, which starts
// with `readOnlyContent` (at most a page) and is zero after it.
class ProtectedPages {
 public:
  explicit ProtectedPages(const std::vector<std::uint8_t>& readOnlyContent = {});
  ~ProtectedPages();
  ProtectedPages(const ProtectedPages&) = delete;
  ProtectedPages& operator=(const ProtectedPages&) = delete;

  void* inaccessible() const;
  void* readOnly() const;

 private:
  unsigned char* base_ = nullptr;
  std::size_t page_ = 0;
};

// Only the POSIX host layer can count blocks, inject faults and change its settings; on
// Windows these report that they cannot, and the tests that need them skip.
std::optional<std::size_t> liveBlocks();
enum class Fault { Alloc = 0, Realloc = 1, Lock = 2, Write = 3, ShortWrite = 4, SetEnd = 5 };
bool faultsAvailable();
void injectFault(Fault kind, unsigned long nth, bool persistent = false);
unsigned long operationCount(Fault kind);
void clearFaults();
bool setAnsiCodePage(unsigned codePage);
bool setPixelsPerInch(int pixelsPerInch);

}  // namespace orvtest

#define ORVTEST_REQUIRE_FAULTS() \
  if (!::orvtest::faultsAvailable()) GTEST_SKIP() << "faults on demand need the POSIX host layer"

#define ORVTEST_REQUIRE_LIVE_BLOCKS() \
  if (!::orvtest::liveBlocks()) GTEST_SKIP() << "counting blocks needs the POSIX host layer"
