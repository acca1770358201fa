/* A host built against an installed orvcss and its host library: it imports a style sheet,
 * lists every record (name, kind, place, masks, and the header fields its masks set) and its
 * items, builds a document block of the records as the tool's pack does, writes it to a file
 * and prints its export. Plain C, from the installed headers alone. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <orvcss/host_posix.h>
#include <orvcss/orvcss.h>
#include <orvcss/records.h>

static char* readText(const char* path) {
  FILE* file = fopen(path, "rb");
  char* text = NULL;
  long length = -1;
  if (file && fseek(file, 0, SEEK_END) == 0) length = ftell(file);
  if (length >= 0 && fseek(file, 0, SEEK_SET) == 0) text = calloc((size_t)length + 2, 1); /* two zero bytes */
  if (text && fread(text, 1, (size_t)length, file) != (size_t)length) {
    free(text);
    text = NULL;
  }
  if (file) fclose(file);
  return text;
}

static const char* kindOf(unsigned kind) {
  static const char* const kinds[] = {"none", "paragraph", "character"};
  return kind <= 2 ? kinds[kind] : "unknown";
}

static void listRecord(const OrvRecordBlock* block, size_t index, FILE* out) {
  OrvRecord r;
  char name[1024];
  size_t length;
  OrvItem item;
  size_t i;
  if (OrvRecords_Get(block, index, &r, NULL) != ORVREC_OK ||
      OrvRecords_NameUtf8(block, index, name, sizeof name, &length, NULL) != ORVREC_OK)
    return;
  fprintf(out, "%s: %s style, %u bytes at offset %u\n", name, kindOf(r.styleKind), (unsigned)r.recordSize,
          (unsigned)r.offset);
  fprintf(out, "  charAttrMask 0x%08X, paraAttrMask 0x%08X\n", (unsigned)r.charAttrMask, (unsigned)r.paraAttrMask);
  if (r.charAttrMask & 0x2) fprintf(out, "  fontHeight %d\n", r.fontHeight);
  if (r.charAttrMask & 0x4) fprintf(out, "  fontWeight %d\n", r.fontWeight);
  if (r.charAttrMask & 0x1) fprintf(out, "  faceName \"%.32s\"\n", (const char*)r.faceName);
  if (r.charAttrMask & 0x80) fprintf(out, "  textColor 0x%08X\n", (unsigned)r.textColor);
  if (r.charAttrMask & 0x100) fprintf(out, "  backColor 0x%08X\n", (unsigned)r.backColor);
  if (r.paraAttrMask & 0x100001) fprintf(out, "  paraFlags 0x%04X\n", r.paraFlags);
  if (r.paraAttrMask & 0x20) fprintf(out, "  spaceAfter %d\n", r.spaceAfter);
  if (r.paraAttrMask & 0x40) fprintf(out, "  lineSpacing %u\n", r.lineSpacing);
  for (i = 0; i < r.itemCount; ++i) {
    if (OrvRecords_Item(block, index, i, &item, NULL) != ORVREC_OK) return;
    fprintf(out, "  item %u: value %u, payload %d\n", (unsigned)item.itemKind, (unsigned)item.itemValue,
            (int)item.payloadValue);
  }
}

int main(int argc, char** argv) {
  char* css;
  void* records = NULL;
  OrvRecordBlock* block = NULL;
  OrvRecordsError error;
  unsigned char* bytes;
  size_t size = 0;
  size_t i;
  OrvHostMemory document;
  void* text = NULL;
  unsigned int length = 0;
  FILE* out;
  int ok;
  if (argc != 4) {
    fprintf(stderr, "usage: records_host STYLE.css LISTING.txt DOCUMENT.bin\n");
    return 2;
  }
  css = readText(argv[1]);
  if (!css || Orv_Import(NULL, NULL, css, &records, NULL, NULL) != ORV_OK) return 1;
  free(css);
  /* GlobalSize may exceed the block: the library is told so. */
  bytes = OrvHost_GlobalLock(records);
  if (OrvRecords_Open(bytes, OrvHost_GlobalSize(records), ORVREC_ALLOW_TRAILING, &block, &error) != ORVREC_OK) {
    fprintf(stderr, "records_host: %s\n", error.message);
    return 1;
  }
  out = fopen(argv[2], "w");
  if (!out) return 1;
  for (i = 0; i < OrvRecords_Count(block); ++i) listRecord(block, i, out);
  fclose(out);

  /* Ask for the size, then build the document in a block the filter can read. */
  if (OrvDocument_PackBlock(block, NULL, ORV_NEWEST_DOCUMENT_VERSION, NULL, 0, &size, &error) !=
      ORVREC_BUFFER_TOO_SMALL)
    return 1;
  document = OrvHost_GlobalAlloc(size);
  ok = OrvDocument_PackBlock(block, NULL, ORV_NEWEST_DOCUMENT_VERSION, OrvHost_GlobalLock(document), size, &size,
                             &error) == ORVREC_OK;
  OrvRecords_Close(block);
  OrvHost_GlobalUnlock(records);
  OrvHost_GlobalFree(records);
  out = ok ? fopen(argv[3], "wb") : NULL;
  ok = out && fwrite(OrvHost_GlobalLock(document), 1, size, out) == size;
  OrvHost_GlobalUnlock(document);
  ok = out && fclose(out) == 0 && ok;

  ok = ok && Orv_Export(document, ORVHOST_INVALID_FILE, &text, NULL, &length) == ORV_OK;
  ok = ok && fwrite(OrvHost_GlobalLock(text), 1, length, stdout) == length;
  if (text) {
    OrvHost_GlobalUnlock(text);
    OrvHost_GlobalFree(text);
  }
  OrvHost_GlobalFree(document);
  return ok && OrvHost_LiveBlocks() == 0 ? 0 : 1;
}
