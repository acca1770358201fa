#pragma once
// The small part of the Windows API that the filter uses. On Windows these call the real
// functions; elsewhere a POSIX implementation of our own stands in (see host_posix.h).
#include <cstddef>
#include <cstdint>

namespace orv::platform {

using MemHandle = void*;
using FileHandle = void*;
using Cursor = void*;

// The invalid handle value, which selects memory output on export.
inline FileHandle invalidFileHandle() { return reinterpret_cast<FileHandle>(static_cast<std::intptr_t>(-1)); }

// Global memory: always movable and zero-initialised. Null (or false) on failure.
MemHandle globalAlloc(std::size_t bytes);
// Resizes as a movable block whose added bytes are zero; null on failure, the old handle
// staying valid then. The result may differ from the handle passed in.
MemHandle globalReAlloc(MemHandle handle, std::size_t bytes);
void* globalLock(MemHandle handle);
bool globalUnlock(MemHandle handle);
// The allocated size; 0 for an invalid handle.
std::size_t globalSize(MemHandle handle);
void globalFree(MemHandle handle);

// File output on a handle the host opened.
bool setEndOfFile(FileHandle file);
bool writeFile(FileHandle file, const void* data, std::uint32_t bytes, std::uint32_t* written);

// Checks of caller-supplied pointers.
bool canRead(const void* pointer, std::size_t bytes);
bool canWrite(void* pointer, std::size_t bytes);
// canWrite (block, bytes) and, only when it holds, whether a text that is not null can be read
// up to and including its terminating zero byte: the two checks an import begins with, made
// together where that saves system calls. With no bytes the block check is passed at once.
// A readable text's length comes with it, so that the text is not read once more to find it.
struct WritableAndString {
  bool blockWritable;
  bool textReadable;
  std::size_t textLength;  // the bytes before the zero byte, when the text is readable
};
WritableAndString checkWritableAndString(void* block, std::size_t bytes, const char* text);

// Makes the standard wait cursor current; returns the cursor that was current before.
Cursor showWaitCursor();
void restoreCursor(Cursor previous);

// Horizontal pixels per logical inch of the screen.
int screenPixelsPerInchX();

// The ANSI code page in use (GetACP).
unsigned currentAnsiCodePage();
// WideCharToMultiByte / MultiByteToWideChar with the ANSI code page; characters the code
// page lacks become its default character (no best-fit look-alikes). With a zero output size
// they return the size needed; they return 0 on failure, in particular when the output does
// not fit.
int wideToAnsi(const char16_t* source, int units, char* target, int targetBytes);
int ansiToWide(const char* source, int bytes, char16_t* target, int targetUnits);
// MultiByteToWideChar with UTF-8, the same conventions. An ill-formed sequence becomes one
// U+FFFD: a byte that begins no sequence alone; a lead byte with the continuation bytes that
// follow it up to the first that does not fit, the second included when it is a continuation
// byte outside the lead's range (an overlong form, a surrogate, a value beyond U+10FFFF).
int utf8ToWide(const char* source, int bytes, char16_t* target, int targetUnits);

// GetSysColor: red in bits 0-7, green 8-15, blue 16-23.
std::uint32_t sysColor(int index);

}  // namespace orv::platform
