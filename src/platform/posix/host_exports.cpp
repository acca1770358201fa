// The C API of include/orvcss/host_posix.h, exported by liborvcss.so. It forwards to the
// platform layer linked into the same library, so the host and the filter share one set of
// blocks, files, cursors and settings.
#include "orvcss/host_posix.h"

#include "platform/platform.h"
#include "platform/posix/posix_host.h"

namespace posix = orv::platform::posix;

extern "C" {

OrvHostMemory OrvHost_GlobalAlloc(size_t bytes) { return posix::hostAlloc(bytes); }
OrvHostMemory OrvHost_GlobalReAlloc(OrvHostMemory memory, size_t bytes) { return posix::hostReAlloc(memory, bytes); }
void* OrvHost_GlobalLock(OrvHostMemory memory) { return posix::hostLock(memory); }
int OrvHost_GlobalUnlock(OrvHostMemory memory) { return orv::platform::globalUnlock(memory) ? 1 : 0; }
size_t OrvHost_GlobalSize(OrvHostMemory memory) { return orv::platform::globalSize(memory); }
void OrvHost_GlobalFree(OrvHostMemory memory) { orv::platform::globalFree(memory); }
size_t OrvHost_LiveBlocks(void) { return posix::liveBlocks(); }

OrvHostFile OrvHost_FileFromDescriptor(int fd) { return posix::fileFromDescriptor(fd); }
void OrvHost_FileRelease(OrvHostFile file) { posix::releaseFile(file); }

OrvHostCursor OrvHost_GetCursor(void) { return posix::currentCursor(); }
void OrvHost_SetCursor(OrvHostCursor cursor) { posix::setCursor(cursor); }
OrvHostCursor OrvHost_WaitCursor(void) { return posix::waitCursor(); }

int OrvHost_SetAnsiCodePage(unsigned int codePage) { return posix::setAnsiCodePage(codePage) ? 1 : 0; }
// char16_t and uint16_t have one size and representation; the C header has no char16_t.
static_assert(sizeof(char16_t) == sizeof(uint16_t));
int OrvHost_AnsiToWide(const char* source, int bytes, uint16_t* target, int targetUnits) {
  return orv::platform::ansiToWide(source, bytes, reinterpret_cast<char16_t*>(target), targetUnits);
}
int OrvHost_WideToAnsi(const uint16_t* source, int units, char* target, int targetBytes) {
  return orv::platform::wideToAnsi(reinterpret_cast<const char16_t*>(source), units, target, targetBytes);
}
void OrvHost_SetPixelsPerInch(int pixelsPerInch) { posix::setPixelsPerInch(pixelsPerInch); }

void OrvHost_InjectFault(int kind, unsigned long nth, int persistent) {
  if (kind < 0 || kind >= posix::kFaultKinds) return;
  posix::injectFault(static_cast<posix::Fault>(kind), nth, persistent != 0);
}
unsigned long OrvHost_OperationCount(int kind) {
  if (kind < 0 || kind >= posix::kFaultKinds) return 0;
  return posix::operationCount(static_cast<posix::Fault>(kind));
}
void OrvHost_ClearFaults(void) { posix::clearFaults(); }

}  // extern "C"
