// The host abstraction on the real Windows API.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <algorithm>
#include <cstring>

#include "support/host_api.h"

namespace orvtest {

Handle allocBlock(std::size_t bytes) {
  // A movable block's handle is not a pointer to its memory, so the bytes are reached only through
  // lockBlock.
  Handle block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
  EXPECT_NE(block, nullptr) << "cannot allocate " << bytes << " bytes";
  return block;
}

std::size_t blockSize(Handle block) { return GlobalSize(block); }
void freeBlock(Handle block) { GlobalFree(block); }
void* lockBlock(Handle block) { return GlobalLock(block); }
void unlockBlock(Handle block) { GlobalUnlock(block); }

void* const kInvalidFile = INVALID_HANDLE_VALUE;

TempFile::TempFile(const std::string& initial, std::size_t position) {
  wchar_t directory[MAX_PATH + 1];
  wchar_t path[MAX_PATH + 1];
  // With 0 as the unique number, GetTempFileNameW picks an unused name and creates an empty file
  // under it to claim it. The open below therefore has to accept an existing file, as
  // CREATE_ALWAYS does; CREATE_NEW would fail.
  if (GetTempPathW(MAX_PATH + 1, directory) == 0 || GetTempFileNameW(directory, L"orv", 0, path) == 0) {
    ADD_FAILURE() << "cannot name a temporary file";
    return;
  }
  HANDLE file = CreateFileW(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    ADD_FAILURE() << "cannot create a temporary file";
    return;
  }
  // Stored only once the open has succeeded, so a null handle_ tells the other methods that there
  // is no file.
  handle_ = file;
  DWORD written = 0;
  EXPECT_TRUE(WriteFile(file, initial.data(), static_cast<DWORD>(initial.size()), &written, nullptr));
  LARGE_INTEGER offset;
  // Writing left the file pointer at the end; it is moved to the requested offset as the last
  // step, so the test starts from there.
  offset.QuadPart = static_cast<LONGLONG>(position);
  EXPECT_TRUE(SetFilePointerEx(file, offset, nullptr, FILE_BEGIN));
}

TempFile::~TempFile() {
  // Closing the last handle also deletes the file, because it was opened with
  // FILE_FLAG_DELETE_ON_CLOSE.
  if (handle_ != nullptr) CloseHandle(handle_);
}

std::string TempFile::content() const {
  if (handle_ == nullptr) return {};
  // Reading moves the file pointer: it is put back afterwards.
  const std::uint64_t was = position();
  LARGE_INTEGER size;
  EXPECT_TRUE(GetFileSizeEx(handle_, &size));
  std::string text(static_cast<std::size_t>(size.QuadPart), '\0');
  LARGE_INTEGER offset{};
  // ReadFile starts at the current file pointer, so it is moved to the beginning to get the whole
  // file and not just what follows the last write.
  SetFilePointerEx(handle_, offset, nullptr, FILE_BEGIN);
  DWORD read = 0;
  EXPECT_TRUE(ReadFile(handle_, text.data(), static_cast<DWORD>(text.size()), &read, nullptr));
  // Keeps only the bytes actually read, so a short read does not leave padding zeros at the end.
  text.resize(read);
  offset.QuadPart = static_cast<LONGLONG>(was);
  SetFilePointerEx(handle_, offset, nullptr, FILE_BEGIN);
  return text;
}

std::uint64_t TempFile::position() const {
  LARGE_INTEGER zero{};
  LARGE_INTEGER now{};
  // A move by zero from the current place leaves the pointer alone and delivers it in `now`. A
  // missing file and a failed query both give 0.
  if (handle_ == nullptr || !SetFilePointerEx(handle_, zero, &now, FILE_CURRENT)) return 0;
  return static_cast<std::uint64_t>(now.QuadPart);
}

void* currentCursor() { return GetCursor(); }
void setCursor(void* cursor) { SetCursor(static_cast<HCURSOR>(cursor)); }
// Predefined cursors are shared system resources, so the returned handles need no destroying.
void* waitCursor() { return LoadCursorA(nullptr, MAKEINTRESOURCEA(32514)); }      // IDC_WAIT
void* distinctCursor() { return LoadCursorA(nullptr, MAKEINTRESOURCEA(32515)); }  // IDC_CROSS

ProtectedPages::ProtectedPages(const std::vector<std::uint8_t>& readOnlyContent) {
  SYSTEM_INFO info;
  GetSystemInfo(&info);
  page_ = info.dwPageSize;
  base_ = static_cast<unsigned char*>(VirtualAlloc(nullptr, 2 * page_, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
  if (base_ == nullptr) {
    ADD_FAILURE() << "cannot reserve test pages";
    return;
  }
  // Filled while both pages are still writable. At most one page is copied, and the remainder
  // stays zero because VirtualAlloc commits zeroed memory.
  if (!readOnlyContent.empty()) {
    std::memcpy(base_ + page_, readOnlyContent.data(), std::min<std::size_t>(readOnlyContent.size(), page_));
  }
  // VirtualProtect fails without a place to store the previous protection, so `old` is passed
  // although its value is not used.
  DWORD old = 0;
  EXPECT_TRUE(VirtualProtect(base_, page_, PAGE_NOACCESS, &old));
  EXPECT_TRUE(VirtualProtect(base_ + page_, page_, PAGE_READONLY, &old));
}

ProtectedPages::~ProtectedPages() {
  // MEM_RELEASE demands a size of 0 and the address VirtualAlloc returned, and it frees both pages
  // together.
  if (base_ != nullptr) VirtualFree(base_, 0, MEM_RELEASE);
}

void* ProtectedPages::inaccessible() const { return base_; }
void* ProtectedPages::readOnly() const { return base_ + page_; }

// An empty optional makes ORVTEST_REQUIRE_LIVE_BLOCKS skip the test; a count of 0 would read as a
// real answer.
std::optional<std::size_t> liveBlocks() { return std::nullopt; }
bool faultsAvailable() { return false; }
void injectFault(Fault, unsigned long, bool) {}
unsigned long operationCount(Fault) { return 0; }
void clearFaults() {}
bool setAnsiCodePage(unsigned) { return false; }
bool setPixelsPerInch(int) { return false; }

}  // namespace orvtest
