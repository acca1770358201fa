/* orvcss host layer for POSIX systems.
 *
 * On Windows a host hands the filter global memory handles and file handles of the real
 * Windows API. Elsewhere the filter's own platform layer stands in for that API, and a
 * host uses these functions, exported by liborvcss.so, to make the blocks it passes in and
 * to read the blocks it gets back. Memory handles behave like movable Windows global
 * memory: allocation is zero-initialised and exact, locks are counted, a resize may move
 * the block and give a new handle.
 *
 * Fault injection lets tests make a chosen operation fail; it is per thread. */
#ifndef ORVCSS_HOST_POSIX_H
#define ORVCSS_HOST_POSIX_H

#include <stddef.h>
#include <stdint.h>

#include "orvcss/orvcss.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef void* OrvHostMemory;
typedef void* OrvHostFile;
typedef void* OrvHostCursor;

/* Global memory. A zero-byte block cannot be locked (null), as on Windows. GlobalUnlock
 * returns 1 when it released a lock, 0 for an unknown or unlocked handle. A resize gives a
 * new handle, the old one being invalid from then on, or null, the old block unchanged. */
ORVCSS_API OrvHostMemory OrvHost_GlobalAlloc(size_t bytes);
ORVCSS_API OrvHostMemory OrvHost_GlobalReAlloc(OrvHostMemory memory, size_t bytes);
ORVCSS_API void* OrvHost_GlobalLock(OrvHostMemory memory);
ORVCSS_API int OrvHost_GlobalUnlock(OrvHostMemory memory);
ORVCSS_API size_t OrvHost_GlobalSize(OrvHostMemory memory);
ORVCSS_API void OrvHost_GlobalFree(OrvHostMemory memory);
/* Blocks allocated and not yet freed, in the whole process: a leak check for tests. */
ORVCSS_API size_t OrvHost_LiveBlocks(void);

/* File output: a handle that writes to an open file descriptor. Releasing the handle does
 * not close the descriptor. */
ORVCSS_API OrvHostFile OrvHost_FileFromDescriptor(int fd);
ORVCSS_API void OrvHost_FileRelease(OrvHostFile file);
/* The value that selects memory output in Orv_Export. */
#define ORVHOST_INVALID_FILE ((OrvHostFile)(intptr_t)-1)

/* The current cursor (per thread), and the standard wait cursor the filter shows. */
ORVCSS_API OrvHostCursor OrvHost_GetCursor(void);
ORVCSS_API void OrvHost_SetCursor(OrvHostCursor cursor);
ORVCSS_API OrvHostCursor OrvHost_WaitCursor(void);

/* The ANSI code page: 1252 by default; any other code page that iconv knows (932, say).
 * Returns 0 when the code page is not available. Process-wide; set it between calls. */
ORVCSS_API int OrvHost_SetAnsiCodePage(unsigned int codePage);
/* Text in that code page to and from UTF-16, converted as the filter converts it, as
 * MultiByteToWideChar and WideCharToMultiByte with CP_ACP do: the count of units or bytes
 * written, or with a target size of 0 the count needed; 0 on failure. A character the code
 * page lacks becomes its default character. */
ORVCSS_API int OrvHost_AnsiToWide(const char* source, int bytes, uint16_t* target, int targetUnits);
ORVCSS_API int OrvHost_WideToAnsi(const uint16_t* source, int units, char* target, int targetBytes);
/* The screen's horizontal pixels per inch: 96 by default. */
ORVCSS_API void OrvHost_SetPixelsPerInch(int pixelsPerInch);

/* Faults on demand, per thread. The nth operation of the kind from now (1 = the next one)
 * fails; with persistent set, every later one fails too; nth 0 disarms the kind. Faults and
 * counts concern the filter's own operations: the OrvHost_ functions above never fail on
 * demand and are not counted, so a test's set-up and read-back cannot trip them. */
enum OrvHostFault {
  ORVHOST_FAULT_ALLOC = 0,
  ORVHOST_FAULT_REALLOC = 1,
  ORVHOST_FAULT_LOCK = 2,
  ORVHOST_FAULT_WRITE = 3,       /* the write call fails */
  ORVHOST_FAULT_SHORT_WRITE = 4, /* the write call writes one byte less than asked */
  ORVHOST_FAULT_SET_END = 5      /* the end of the file cannot be set */
};
ORVCSS_API void OrvHost_InjectFault(int kind, unsigned long nth, int persistent);
/* Operations of the kind made on this thread since the last OrvHost_ClearFaults. */
ORVCSS_API unsigned long OrvHost_OperationCount(int kind);
ORVCSS_API void OrvHost_ClearFaults(void);

#ifdef __cplusplus
}
#endif

#endif
