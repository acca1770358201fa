#pragma once
// What the POSIX stand-in offers beyond the Windows API subset of platform.h: the host's side
// of memory and files, and the settings and faults that tests control. host_exports.cpp
// publishes these through the C API of include/orvcss/host_posix.h; the platform tests call
// them directly. Both reach the same state.
#include <cstddef>
#include <cstdint>

#include "platform/platform.h"

namespace orv::platform::posix {

// Operations that can be made to fail on demand. The values are those of OrvHostFault.
enum class Fault : int { Alloc = 0, Realloc = 1, Lock = 2, Write = 3, ShortWrite = 4, SetEnd = 5 };
constexpr int kFaultKinds = 6;

// The nth operation of the kind on this thread from now on (1 = the next) fails; with
// persistent, every later one too. nth 0 disarms the kind.
void injectFault(Fault kind, unsigned long nth, bool persistent);
// Operations of the kind made on this thread since the last clearFaults.
unsigned long operationCount(Fault kind);
// Disarms every fault and resets the counts, on this thread.
void clearFaults();

// Global memory as the host sees it: the same blocks as the filter's, but these calls are
// neither counted nor made to fail, so that a test's own set-up and read-back never trip a
// fault meant for the filter.
MemHandle hostAlloc(std::size_t bytes);
MemHandle hostReAlloc(MemHandle handle, std::size_t bytes);
void* hostLock(MemHandle handle);
// Process-wide count of blocks allocated and not yet freed.
std::size_t liveBlocks();

// A file handle that writes to an open descriptor; null for a negative descriptor.
FileHandle fileFromDescriptor(int fd);
// Forgets the handle; the descriptor stays open.
void releaseFile(FileHandle file);

// The calling thread's current cursor, and the fixed value of the wait cursor.
Cursor currentCursor();
void setCursor(Cursor cursor);
Cursor waitCursor();

// Process-wide settings, read by every later call.
void setPixelsPerInch(int pixelsPerInch);
// 1252 (the default) uses a built-in table; any other code page goes through iconv.
// False, and the setting unchanged, when iconv does not know the code page.
bool setAnsiCodePage(unsigned codePage);

}  // namespace orv::platform::posix
