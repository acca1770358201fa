/* A host built outside the tree against an installed orvcss: it imports a style sheet, writing
 * the record block to a file, and exports a document block, printing its CSS text. Plain C, so
 * that the installed headers are checked as a C host sees them. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <orvcss/host_posix.h>
#include <orvcss/orvcss.h>

/* The whole file, followed by two zero bytes (the end of an 8-bit or of a UTF-16 text). */
static char* readFile(const char* path, size_t* size) {
  FILE* file = fopen(path, "rb");
  char* bytes = NULL;
  long length = -1;
  if (file && fseek(file, 0, SEEK_END) == 0) length = ftell(file);
  if (length >= 0 && fseek(file, 0, SEEK_SET) == 0) bytes = calloc((size_t)length + 2, 1);
  if (bytes && fread(bytes, 1, (size_t)length, file) != (size_t)length) {
    free(bytes);
    bytes = NULL;
  }
  if (file) fclose(file);
  if (!bytes) fprintf(stderr, "consumer: cannot read %s\n", path);
  *size = bytes ? (size_t)length : 0;
  return bytes;
}

static int writeBlock(OrvHostMemory block, FILE* out) {
  size_t size = OrvHost_GlobalSize(block);
  int written = fwrite(OrvHost_GlobalLock(block), 1, size, out) == size;
  OrvHost_GlobalUnlock(block);
  return written;
}

static int importSheet(const char* cssPath, const char* recordsPath) {
  size_t size;
  char* css = readFile(cssPath, &size);
  void* records = NULL;
  unsigned short code = css ? Orv_Import(NULL, NULL, css, &records, NULL, NULL) : ORV_FAILED;
  FILE* out = code == ORV_OK ? fopen(recordsPath, "wb") : NULL;
  int ok = out && writeBlock(records, out);
  if (out) ok = fclose(out) == 0 && ok;
  if (!ok) fprintf(stderr, "consumer: import of %s gave %u\n", cssPath, code);
  if (records) OrvHost_GlobalFree(records);
  free(css);
  return ok;
}

static int exportDocument(const char* documentPath) {
  size_t size;
  char* bytes = readFile(documentPath, &size);
  OrvHostMemory document = bytes ? OrvHost_GlobalAlloc(size) : NULL;
  void* text = NULL;
  unsigned int length = 0;
  unsigned short code = ORV_FAILED;
  if (document) {
    memcpy(OrvHost_GlobalLock(document), bytes, size);
    OrvHost_GlobalUnlock(document);
    code = Orv_Export(document, ORVHOST_INVALID_FILE, &text, NULL, &length);
  }
  int ok = code == ORV_OK && fwrite(OrvHost_GlobalLock(text), 1, length, stdout) == length;
  if (text) {
    OrvHost_GlobalUnlock(text);
    OrvHost_GlobalFree(text);
  }
  if (!ok) fprintf(stderr, "consumer: export of %s gave %u\n", documentPath, code);
  if (document) OrvHost_GlobalFree(document);
  free(bytes);
  return ok;
}

int main(int argc, char** argv) {
  if (argc != 4) {
    fprintf(stderr, "usage: consumer STYLE.css RECORDS.bin DOCUMENT.bin\n");
    return 2;
  }
  int ok = importSheet(argv[1], argv[2]) && exportDocument(argv[3]);
  return ok && OrvHost_LiveBlocks() == 0 ? 0 : 1;
}
