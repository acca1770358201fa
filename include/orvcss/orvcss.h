/* orvcss: the functions a host calls. C linkage, undecorated names; in the Windows DLL they
 * are exported at ordinals 5 (Orv_Import), 6 (Orv_Export), 7 (GetFilterInfo),
 * 8 (Orv_LowerCss) and 9 (Orv_ImportModern).
 *
 * Memory blocks are movable global memory: on Windows the host's own GlobalAlloc blocks; on
 * Linux the handles of the POSIX host layer (orvcss/host_posix.h, OrvHost_GlobalAlloc and the
 * rest). A block the filter hands back through outputBlock belongs to the host from then on:
 * it locks the block to read it (GlobalLock / OrvHost_GlobalLock, its size from GlobalSize /
 * OrvHost_GlobalSize, which may exceed what the block holds), unlocks it and frees it with
 * GlobalFree on Windows, OrvHost_GlobalFree on Linux. After a failure nothing is handed back.
 *
 * The filter is not re-entrant: call it from one thread at a time. */
#ifndef ORVCSS_ORVCSS_H
#define ORVCSS_ORVCSS_H

#include "orvcss/version.h"

#if defined(_WIN32) || !defined(ORVCSS_BUILDING)
#define ORVCSS_API
#else
#define ORVCSS_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Result codes (FilterError). */
enum {
  ORV_OK = 0,
  ORV_BAD_INPUT = 1,
  ORV_NO_MEMORY = 3,
  ORV_OUTPUT_FAILED = 5,
  ORV_FAILED = 9,
  ORV_VERSION_TOO_NEW = 10,
  ORV_BAD_STYLE_NAME = 11
};

/* The document versions Orv_Export accepts, as GetFilterInfo reports them. */
#define ORV_OLDEST_DOCUMENT_VERSION 900
#define ORV_NEWEST_DOCUMENT_VERSION 1800

/* CSS text to a record block (its layout: orvcss/records.h), a new movable global memory
 * block stored through outputBlock, which must be readable and writable.
 * The text is either 8-bit text in the ANSI code page, ending with a zero byte, or UTF-16
 * (either byte order) beginning with a byte-order mark (the unit 0xFEFF, bytes FF FE for
 * little-endian, FE FF for big-endian) and ending with a zero unit (two zero bytes). UTF-16
 * without the mark is read as 8-bit text; UTF-8 is not recognised, beyond skipping its
 * byte-order mark (EF BB BF) at the start of 8-bit text. */
ORVCSS_API unsigned short Orv_Import(void* reserved1, void* reserved2, const void* cssText, void** outputBlock,
                                     void* reserved5, void* reserved6);

/* The styles of a document block to CSS text: written to outputFile, or, when outputFile is
 * the invalid handle value (-1), into a new movable global memory block stored through
 * outputBlock. bytesWritten (optional) receives the number of text bytes. */
ORVCSS_API unsigned short Orv_Export(void* documentBlock, void* outputFile, void** outputBlock, void* callerData,
                                     unsigned int* bytesWritten);

/* The FilterInfo record, 56 bytes, little-endian; the offsets are those of this struct. */
typedef struct OrvFilterInfo {
  unsigned int infoSize;         /* 0: in, the buffer's size; out, the bytes filled: min(in, 56) */
  unsigned int oldestVersion;    /* 4: ORV_OLDEST_DOCUMENT_VERSION */
  unsigned int newestVersion;    /* 8: ORV_NEWEST_DOCUMENT_VERSION */
  unsigned int infoFlags;        /* 12: 1 */
  unsigned char reserved1[6];    /* 16: zero */
  unsigned short infoFormatCode; /* 22: 47 */
  unsigned char reserved2[32];   /* 24: zero */
} OrvFilterInfo;

/* Fills the first infoSize bytes (at most 56) of the FilterInfo record at info, whose first
 * 32-bit field the caller sets to its buffer's size (sizeof(OrvFilterInfo) for the whole
 * record); writes nothing for a null pointer or a size below 4. */
ORVCSS_API void GetFilterInfo(void* info);

/* The lowering stage: CSS text of today (custom properties, rem, calc(), modern colours,
 * @media, nesting, ...) to CSS text that Orv_Import reads, for a printed page. The text is
 * taken in the forms Orv_Import takes; the lowered text comes back in the same form (8-bit
 * text as 8-bit text, with its UTF-8 byte-order mark where it had one; UTF-16 text as UTF-16
 * in the same byte order, behind its mark) in a new movable global memory block, ended by a
 * zero (unit). Results: 0; 1 for empty or unreadable text; 3 when the block cannot be made;
 * 9 when outputBlock cannot be written. */
ORVCSS_API unsigned short Orv_LowerCss(const void* cssText, void** outputBlock);

/* Orv_Import of the lowered text: the same parameters and results, except that a text whose
 * lowered form is empty gives 9 (no rule), never 1. */
ORVCSS_API unsigned short Orv_ImportModern(void* reserved1, void* reserved2, const void* cssText, void** outputBlock,
                                           void* reserved5, void* reserved6);

#ifdef __cplusplus
}
#endif

#endif
