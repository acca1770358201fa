// The platform layer on the real Windows API.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdint>
#include <cstring>

#include "platform/platform.h"

namespace orv::platform {
namespace {

constexpr UINT kMovableZeroed = GMEM_MOVEABLE | GMEM_ZEROINIT;
// The system's standard wait cursor.
const char* const kWaitCursor = MAKEINTRESOURCEA(32514);

static_assert(sizeof(char16_t) == sizeof(WCHAR));

}  // namespace

MemHandle globalAlloc(std::size_t bytes) { return GlobalAlloc(kMovableZeroed, bytes); }
MemHandle globalReAlloc(MemHandle handle, std::size_t bytes) { return GlobalReAlloc(handle, bytes, kMovableZeroed); }
void* globalLock(MemHandle handle) { return GlobalLock(handle); }

bool globalUnlock(MemHandle handle) {
  // 0 is the answer both when the last lock is released and on failure; the error tells which.
  SetLastError(NO_ERROR);
  return GlobalUnlock(handle) != 0 || GetLastError() == NO_ERROR;
}

std::size_t globalSize(MemHandle handle) { return GlobalSize(handle); }
void globalFree(MemHandle handle) { GlobalFree(handle); }

bool setEndOfFile(FileHandle file) { return SetEndOfFile(file) != 0; }

bool writeFile(FileHandle file, const void* data, std::uint32_t bytes, std::uint32_t* written) {
  DWORD count = 0;
  const bool ok = WriteFile(file, data, bytes, &count, nullptr) != 0;
  if (written != nullptr) *written = count;
  return ok;
}

bool canRead(const void* pointer, std::size_t bytes) { return IsBadReadPtr(pointer, bytes) == 0; }
bool canWrite(void* pointer, std::size_t bytes) { return IsBadWritePtr(pointer, bytes) == 0; }

WritableAndString checkWritableAndString(void* block, std::size_t bytes, const char* text) {
  if (!canWrite(block, bytes)) return {false, false, 0};
  if (text == nullptr || IsBadStringPtrA(text, UINTPTR_MAX) != 0) return {true, false, 0};
  return {true, true, std::strlen(text)};
}

Cursor showWaitCursor() { return SetCursor(LoadCursorA(nullptr, kWaitCursor)); }
void restoreCursor(Cursor previous) { SetCursor(static_cast<HCURSOR>(previous)); }

int screenPixelsPerInchX() {
  HDC screen = GetDC(nullptr);
  const int pixelsPerInch = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  return pixelsPerInch;
}

unsigned currentAnsiCodePage() { return GetACP(); }

int wideToAnsi(const char16_t* source, int units, char* target, int targetBytes) {
  // A character the code page lacks becomes its default character, not a look-alike: a best
  // fit would turn a fullwidth "{" into a real one. UTF-8 as the ANSI code page has nothing
  // to fit and refuses the flag.
  const DWORD flags = GetACP() == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
  return WideCharToMultiByte(CP_ACP, flags, reinterpret_cast<LPCWCH>(source), units, target, targetBytes, nullptr,
                             nullptr);
}

int ansiToWide(const char* source, int bytes, char16_t* target, int targetUnits) {
  return MultiByteToWideChar(CP_ACP, 0, source, bytes, reinterpret_cast<LPWSTR>(target), targetUnits);
}

int utf8ToWide(const char* source, int bytes, char16_t* target, int targetUnits) {
  return MultiByteToWideChar(CP_UTF8, 0, source, bytes, reinterpret_cast<LPWSTR>(target), targetUnits);
}

std::uint32_t sysColor(int index) { return GetSysColor(index); }

}  // namespace orv::platform
