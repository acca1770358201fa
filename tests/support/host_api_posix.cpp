// The host abstraction on the POSIX host layer of liborvcss.so.
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "orvcss/host_posix.h"
#include "support/host_api.h"

namespace orvtest {

Handle allocBlock(std::size_t bytes) {
  // The caller owns the block and releases it with freeBlock, or hands it to an OwnedBlock.
  Handle block = OrvHost_GlobalAlloc(bytes);
  EXPECT_NE(block, nullptr) << "cannot allocate " << bytes << " bytes";
  return block;
}

std::size_t blockSize(Handle block) { return OrvHost_GlobalSize(block); }
void freeBlock(Handle block) { OrvHost_GlobalFree(block); }
void* lockBlock(Handle block) { return OrvHost_GlobalLock(block); }
void unlockBlock(Handle block) { OrvHost_GlobalUnlock(block); }

void* const kInvalidFile = ORVHOST_INVALID_FILE;

// Keeps the descriptor beside the host handle, because the file's size, content and offset are
// read through the descriptor directly.
struct TempFile::Native {
  int fd;
};

TempFile::TempFile(const std::string& initial, std::size_t position) {
  // A writable array is needed, since mkstemp replaces the X characters in place with the name it
  // chose.
  char path[] = "/tmp/orvcss-test-XXXXXX";
  const int fd = ::mkstemp(path);
  if (fd < 0) {
    ADD_FAILURE() << "cannot create a temporary file";
    return;
  }
  ::unlink(path);
  // The name is already unlinked here, so the file lives only as long as its descriptor and
  // vanishes even if the test process dies.
  native_ = new Native{fd};
  EXPECT_EQ(::write(fd, initial.data(), initial.size()), static_cast<ssize_t>(initial.size()));
  // Writing moved the offset to the end, so it is set only now. With "abc" and position 1, the
  // next write through this descriptor replaces the "b".
  EXPECT_EQ(::lseek(fd, static_cast<off_t>(position), SEEK_SET), static_cast<off_t>(position));
  handle_ = OrvHost_FileFromDescriptor(fd);
}

TempFile::~TempFile() {
  // The constructor returned early without a file, so there is nothing to release.
  if (native_ == nullptr) return;
  // The handle was made from the descriptor, so it is released while that descriptor is still
  // open.
  OrvHost_FileRelease(handle_);
  ::close(native_->fd);
  delete native_;
}

std::string TempFile::content() const {
  if (native_ == nullptr) return {};
  struct stat status {};
  EXPECT_EQ(::fstat(native_->fd, &status), 0);
  std::string text(static_cast<std::size_t>(status.st_size), '\0');
  // pread takes its own offset and leaves the file's current one alone, so looking at the content
  // does not disturb what position() reports.
  EXPECT_EQ(::pread(native_->fd, text.data(), text.size(), 0), static_cast<ssize_t>(text.size()));
  return text;
}

std::uint64_t TempFile::position() const {
  // Moving by zero from the current offset changes nothing and returns that offset.
  return native_ == nullptr ? 0 : static_cast<std::uint64_t>(::lseek(native_->fd, 0, SEEK_CUR));
}

void* currentCursor() { return OrvHost_GetCursor(); }
void setCursor(void* cursor) { OrvHost_SetCursor(cursor); }
void* waitCursor() { return OrvHost_WaitCursor(); }
void* distinctCursor() {
  // The address of a static object is shared with no other object and is the same on each call,
  // which is all that telling cursors apart needs.
  static const char cursor = 0;
  return const_cast<char*>(&cursor);
}

ProtectedPages::ProtectedPages(const std::vector<std::uint8_t>& readOnlyContent)
    : page_(static_cast<std::size_t>(::sysconf(_SC_PAGESIZE))) {
  // One mapping holds both pages side by side: with 4096-byte pages, the inaccessible one starts
  // at base_ and the read-only one at base_ + 4096.
  void* map = ::mmap(nullptr, 2 * page_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (map == MAP_FAILED) {
    ADD_FAILURE() << "cannot map test pages";
    return;
  }
  base_ = static_cast<unsigned char*>(map);
  // The copy has to come before the protection changes below, while the page can still be written.
  // Content beyond one page is cut off, and the rest of an anonymous page is zero.
  if (!readOnlyContent.empty()) {
    std::memcpy(base_ + page_, readOnlyContent.data(), std::min(readOnlyContent.size(), page_));
  }
  EXPECT_EQ(::mprotect(base_, page_, PROT_NONE), 0);
  EXPECT_EQ(::mprotect(base_ + page_, page_, PROT_READ), 0);
}

ProtectedPages::~ProtectedPages() {
  if (base_ != nullptr) ::munmap(base_, 2 * page_);
}

void* ProtectedPages::inaccessible() const { return base_; }
void* ProtectedPages::readOnly() const { return base_ + page_; }

std::optional<std::size_t> liveBlocks() { return OrvHost_LiveBlocks(); }
bool faultsAvailable() { return true; }
void injectFault(Fault kind, unsigned long nth, bool persistent) {
  // The enumerator's number is passed on as it is, so the values of Fault must stay in step with
  // the host layer's.
  OrvHost_InjectFault(static_cast<int>(kind), nth, persistent ? 1 : 0);
}
unsigned long operationCount(Fault kind) { return OrvHost_OperationCount(static_cast<int>(kind)); }
void clearFaults() { OrvHost_ClearFaults(); }
bool setAnsiCodePage(unsigned codePage) { return OrvHost_SetAnsiCodePage(codePage) != 0; }
bool setPixelsPerInch(int pixelsPerInch) {
  OrvHost_SetPixelsPerInch(pixelsPerInch);
  return true;
}

}  // namespace orvtest
