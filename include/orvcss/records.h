/* orvcss host blocks: reading the record block Orv_Import returns and building the document
 * block Orv_Export reads, for a host that stands in for the word processor (a converter, a
 * server, a test rig). Library liborvcss-host (orvcss-host.dll on Windows); C linkage.
 *
 * Every function checks its arguments and the bytes it is given; none reads or writes outside
 * the buffers it is handed, whatever they hold. Each returns an OrvRecordsStatus and, when
 * `error` is not null, fills it with the same code and a message (also on success: code 0 and
 * an empty message).
 *
 * All the layouts are little-endian, without padding; fields lie at odd offsets where the
 * tables say so. Lengths are byte counts; host lengths are twips (1/1440 inch); a colour holds
 * red in its low byte, then green, then blue, and 0 in the top byte.
 *
 * The record block (what Orv_Import stores through outputBlock):
 *   offset 0   u32  blockSize     12 plus the recordSize of every record
 *   offset 4   u32  headerSize    always 12
 *   offset 8   u32  recordCount
 *   offset 12       the StyleRecords, one after another
 * A block without records is exactly 12 bytes. The memory block holding it may be larger than
 * blockSize (GlobalSize may round up): ORVREC_ALLOW_TRAILING accepts such bytes.
 *
 * A StyleRecord: a 274-byte header, then nameLength bytes of UTF-16LE name whose last unit is
 * zero, then attribute items up to recordSize. Header fields (offset, width, name; the mask
 * bit that says the field is set, in charAttrMask (c) or paraAttrMask (p)):
 *   0    u32   recordSize       header, name and items
 *   4    u16   styleKind        1 paragraph style, 2 character style, 0 neither
 *   8    i16   basedOn          1-based position of the parent in the style table, 0 none
 *   10   i16   fontHeight       twips, negated (-240 is 12pt)              c 0x2
 *   18   i16   fontWeight       400 normal, 700 bold                       c 0x4
 *   20   u8    italic           not 0: italic                              c 0x8
 *   21   u8    underline                                                   c 0x10
 *   22   u8    strikeOut                                                   c 0x20
 *   28   32 B  faceName         ANSI, zero-padded, no zero when full       c 0x1
 *   76   64 B  faceNameWide     UTF-16LE, at most 32 units, zero-padded    c 0x1
 *   142  u32   textColor        colour; 0x40000000 automatic               c 0x80
 *   146  u32   backColor        colour; 0x50000000 or 0x80000000 none      c 0x100
 *   150  u16   paraFlags        bits 14-15 alignment (0 left, 0x4000 right, 0x8000 centre,
 *                               0xC000 justified): p 0x1; 0x1 keep together, 0x8 keep with
 *                               next, 0x10 break before, 0x20/0x40/0x80 widows: p 0x100000
 *   152  i16   leftIndent       twips                                      p 0x2
 *   154  i16   rightIndent      twips                                      p 0x4
 *   156  i16   firstIndent      twips, relative to leftIndent              p 0x8
 *   158  i16   spaceBefore      twips                                      p 0x10
 *   160  i16   spaceAfter       twips                                      p 0x20
 *   162  u16   lineSpacing      bit 15 set: exact height in twips in bits 0-14; clear: a
 *                               percentage of single spacing; 0 not set    p 0x40
 *   164  u16   frameFlags       0x1 left, 0x2 right, 0x4 top, 0x8 bottom, 0x20 single,
 *                               0x40 double line                           p 0x80
 *   166  u16   frameLineWidth   twips                                      p 0x100
 *   168  u16   frameDistance    twips                                      p 0x200
 *   212  u16   listType         1 none, 2 bullet, 3 decimal, 4 lower-alpha, 5 upper-alpha,
 *                               6 upper-roman, 7 lower-roman               p 0x800
 *   214  u16   listWordA        numbering attribute                        p 0x1000
 *   216  u8    listByteA        numbering attribute (a character code)     p 0x40000
 *   217  u16   listWordB                                                   p 0x2000
 *   219  u16   listWordC                                                   p 0x80000
 *   221  u16   listWordD                                                   p 0x4000
 *   223  u16   listWordE        (a character code)                         p 0x8000
 *   225  u8    bulletChar       183 disc, 111 circle, 127 square           p 0x10000
 *   226  i16   listWordF                                                   p 0x20000
 *   246  u16   nameLength       bytes of the name, zero unit included
 *   248  u32   charAttrMask
 *   252  u32   paraAttrMask
 * The bytes no row names are zero in what import writes.
 *
 * An attribute item: a 16-byte head of four u32 (itemSize, itemKind, itemValue, payloadType),
 * then its payload. itemSize is 16 (no payload), 17 (payloadType 17: one unsigned byte), 20
 * (payloadType 3: a signed 32-bit integer) or 100 (payloadType 0: the display item of a
 * table-like style, followed by the 84-byte cell block). With a payload, itemValue is its unit
 * (1 hundredths of an em, 4 twips, 5 percent); without, the attribute's value. Kinds: 1
 * display, 2 relative font size, 4-7 margin left/top/right/bottom, 8 white-space, 9 width, 12
 * relative text indent, 13 position, 14-17 top/left/right/bottom, 18 height, 19 float, 20 page
 * break after, 21 page break before, 22 z-index, 23 opacity, 24 colour alpha.
 *
 * The cell block (84 bytes after the head of a 100-byte item), sides in the order left, top,
 * right, bottom:
 *   0   4 x i16  border widths, twips      mask 0x1 << side
 *   8   4 x i16  paddings, twips           mask 0x10 << side
 *   16  u32      background colour         mask 0x1000
 *   20  u8       vertical align: 0 top, 1 middle, 2 bottom   mask 0x2000
 *   32  4 x u32  border colours            mask 0x100 << side
 *   80  u32      mask
 *
 * The document block (what Orv_Export reads; it reads nothing else of it):
 *   0   u16  formatVersion   900 to 1800 (ORV_OLDEST/NEWEST_DOCUMENT_VERSION of orvcss.h)
 *   2   u16  taggedCount     not 0
 *   4   u32  taggedOffset    of the first tagged section, at least 14
 *   8   u16  headedCount     0 when there are none
 *   10  u32  headedOffset    of the first headed section; read only when headedCount is not 0
 * A tagged section: u32 tag (2 in its upper 16 bits, a count L in its lower), L + 1 u16 units,
 * u32 N, N bytes: 8 + 2 (L + 1) + N bytes. A headed section: a 36-byte head holding its data
 * length M (u32) at offset 22, then M bytes. The sections of a kind follow one another; the
 * style section follows the last headed section, or the last tagged one when there are none:
 *   0   u32  not read
 *   4   u32  section length; 48 or less: no style table
 *   8        the style table header: u16 at 0 its length, u16 at 28 and 30 the lengths of two
 *            areas after it, u16 at 32 the style count
 * The StyleRecords follow the header and the two areas, each recordSize bytes long; basedOn
 * counts from the first (1). Orv_Export reads a record's header and name, not its items.
 *
 * The document block OrvDocument_Pack builds, the smallest of that form:
 *   0   formatVersion as given, taggedCount 1, taggedOffset 14, headedCount 0, headedOffset 0
 *   14  the tagged section: tag 0x00020000 (L = 0), one u16 unit, N = 0
 *   24  the style section: its length 8 + 34 + the records' bytes
 *   32  the style table header, 34 bytes: its length 34, no areas, the style count
 *   66  the records, back to back
 *
 * The FilterInfo record GetFilterInfo fills is the struct OrvFilterInfo of orvcss.h.
 */
#ifndef ORVCSS_RECORDS_H
#define ORVCSS_RECORDS_H

#include <stddef.h>
#include <stdint.h>

#if defined(ORVCSS_HOST_BUILDING) && defined(_WIN32)
#define ORVCSS_HOST_API __declspec(dllexport)
#elif defined(ORVCSS_HOST_BUILDING)
#define ORVCSS_HOST_API __attribute__((visibility("default")))
#else
#define ORVCSS_HOST_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef enum OrvRecordsStatus {
  ORVREC_OK = 0,
  ORVREC_MALFORMED = 1,        /* the bytes are not a well-formed record block */
  ORVREC_BAD_ARGUMENT = 2,     /* a null pointer, an index out of range, not a cell item */
  ORVREC_NO_MEMORY = 3,        /* the library's own memory ran out */
  ORVREC_BUFFER_TOO_SMALL = 4, /* the size needed is stored through the size pointer */
  ORVREC_TOO_LARGE = 5,        /* more than 65535 records, or a style section beyond 32 bits */
  ORVREC_NOT_CONVERTIBLE = 6,  /* the name cannot be converted to the ANSI code page */
  ORVREC_FAILED = 9            /* anything else */
} OrvRecordsStatus;

typedef struct OrvRecordsError {
  int code;          /* an OrvRecordsStatus */
  char message[256]; /* zero-terminated, UTF-8, cut to fit */
} OrvRecordsError;

/* OrvRecords_Open's flags. */
#define ORVREC_ALLOW_TRAILING 1u /* the bytes may run on after blockSize */

/* A checked record block. It reads the caller's bytes where they lie: they must stay in place
 * until OrvRecords_Close. Sizes and offsets are taken once, when the block is opened. */
typedef struct OrvRecordBlock OrvRecordBlock;

/* One record: its place and every header field, as it holds them when asked. */
typedef struct OrvRecord {
  uint32_t offset; /* from the start of the block */
  uint32_t recordSize;
  uint16_t styleKind;
  int16_t basedOn;
  int16_t fontHeight;
  int16_t fontWeight;
  uint8_t italic, underline, strikeOut;
  uint8_t faceName[32];      /* as stored: zero-padded, no zero when full */
  uint16_t faceNameWide[32]; /* the same */
  uint32_t textColor, backColor;
  uint16_t paraFlags;
  int16_t leftIndent, rightIndent, firstIndent, spaceBefore, spaceAfter;
  uint16_t lineSpacing, frameFlags, frameLineWidth, frameDistance;
  uint16_t listType, listWordA;
  uint8_t listByteA;
  uint16_t listWordB, listWordC, listWordD, listWordE;
  uint8_t bulletChar;
  int16_t listWordF;
  uint16_t nameLength;
  uint32_t charAttrMask, paraAttrMask;
  uint32_t itemCount;
  const unsigned char* bytes; /* the record's recordSize bytes, in the caller's block */
} OrvRecord;

typedef struct OrvItem {
  uint32_t offset; /* from the start of its record */
  uint32_t itemSize, itemKind, itemValue, payloadType;
  int32_t payloadValue;         /* the integer (payloadType 3) or the byte (17); else 0 */
  uint32_t payloadSize;         /* itemSize - 16 */
  const unsigned char* payload; /* the bytes after the head, in the caller's block */
} OrvItem;

typedef struct OrvCellBlock {
  int16_t borderWidth[4]; /* left, top, right, bottom */
  int16_t padding[4];
  uint32_t background;
  uint8_t verticalAlign;
  uint32_t borderColor[4];
  uint32_t mask;
} OrvCellBlock;

/* Checks size bytes as a record block; nothing is kept. */
ORVCSS_HOST_API int OrvRecords_Check(const void* bytes, size_t size, unsigned flags, OrvRecordsError* error);
/* Checks the bytes and, when they are well-formed, stores a new handle through block. */
ORVCSS_HOST_API int OrvRecords_Open(const void* bytes, size_t size, unsigned flags, OrvRecordBlock** block,
                                    OrvRecordsError* error);
/* Releases the handle; a null one is ignored. */
ORVCSS_HOST_API void OrvRecords_Close(OrvRecordBlock* block);
/* recordCount and blockSize of an open block (0 for a null handle). */
ORVCSS_HOST_API uint32_t OrvRecords_Count(const OrvRecordBlock* block);
ORVCSS_HOST_API uint32_t OrvRecords_BlockSize(const OrvRecordBlock* block);

/* Record `index` (0-based, in block order). */
ORVCSS_HOST_API int OrvRecords_Get(const OrvRecordBlock* block, size_t index, OrvRecord* record,
                                   OrvRecordsError* error);
/* Item `item` (0-based) of record `index`. */
ORVCSS_HOST_API int OrvRecords_Item(const OrvRecordBlock* block, size_t index, size_t item, OrvItem* out,
                                    OrvRecordsError* error);
/* The cell block of item `item` of record `index`: ORVREC_BAD_ARGUMENT unless it is 100 bytes. */
ORVCSS_HOST_API int OrvRecords_CellBlock(const OrvRecordBlock* block, size_t index, size_t item, OrvCellBlock* cells,
                                         OrvRecordsError* error);

/* The name of record `index`, without its zero unit, followed by a zero in the buffer.
 * capacity counts elements (units or bytes) and must leave room for the zero; length (not
 * null) receives the elements of the name, also when the buffer is too small (then
 * ORVREC_BUFFER_TOO_SMALL, and nothing written); text may be null with capacity 0 to ask.
 * UTF-8 writes an unpaired surrogate as U+FFFD. ANSI converts as the filter does: with the
 * system's ANSI code page on Windows, with code page 1252 elsewhere; a character the code page
 * lacks becomes its default character. */
ORVCSS_HOST_API int OrvRecords_NameUtf16(const OrvRecordBlock* block, size_t index, uint16_t* units, size_t capacity,
                                         size_t* length, OrvRecordsError* error);
ORVCSS_HOST_API int OrvRecords_NameUtf8(const OrvRecordBlock* block, size_t index, char* text, size_t capacity,
                                        size_t* length, OrvRecordsError* error);
ORVCSS_HOST_API int OrvRecords_NameAnsi(const OrvRecordBlock* block, size_t index, char* text, size_t capacity,
                                        size_t* length, OrvRecordsError* error);

/* Bytes a caller hands in. */
typedef struct OrvBytes {
  const void* data;
  size_t size;
} OrvBytes;

/* Builds the document block laid out above, its style table holding the count records as
 * given (their recordSize is neither checked nor changed). The document goes to
 * document[0 .. capacity); size (not null) receives its length, also when the buffer is too
 * small (ORVREC_BUFFER_TOO_SMALL, nothing written); document may be null with capacity 0 to
 * ask. formatVersion is stored as given. With no record the style section is too short to
 * hold a style table, and the document exports as empty text. */
ORVCSS_HOST_API int OrvDocument_Pack(const OrvBytes* records, size_t count, uint16_t formatVersion, void* document,
                                     size_t capacity, size_t* size, OrvRecordsError* error);

/* The same, with the records of a record block as a host stores them in its style table: a
 * record whose paraAttrMask lacks the listType bit gets listType 1 (no list), the host never
 * storing 0. keep (null: every record) holds one byte per record, 0 to leave the record out;
 * a basedOn that points at a record left out becomes 0, and the others follow the records
 * kept. Everything else is as in the block. */
ORVCSS_HOST_API int OrvDocument_PackBlock(const OrvRecordBlock* block, const unsigned char* keep,
                                          uint16_t formatVersion, void* document, size_t capacity, size_t* size,
                                          OrvRecordsError* error);

#ifdef __cplusplus
}
#endif

#endif
