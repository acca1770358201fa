/* orvcss: the functions a host calls. C linkage, undecorated names; in the Windows DLL they
 * are exported at ordinals 5 (Orv_Import), 6 (Orv_Export), 7 (GetFilterInfo),
 * 8 (Orv_LowerCss) and 9 (Orv_ImportModern). */
#ifndef ORVCSS_ORVCSS_H
#define ORVCSS_ORVCSS_H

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

/* CSS text (8-bit ANSI, or UTF-16 beginning with a byte-order mark) to a record block,
 * a new movable global memory block stored through outputBlock. */
ORVCSS_API unsigned short Orv_Import(void* reserved1, void* reserved2, const void* cssText, void** outputBlock,
                                     void* reserved5, void* reserved6);

/* The styles of a document block to CSS text: written to outputFile, or, when outputFile is
 * the invalid handle value (-1), into a new movable global memory block stored through
 * outputBlock. bytesWritten (optional) receives the number of text bytes. */
ORVCSS_API unsigned short Orv_Export(void* documentBlock, void* outputFile, void** outputBlock, void* callerData,
                                     unsigned int* bytesWritten);

/* Fills the FilterInfo record whose first 32-bit field holds the buffer's size. */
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
