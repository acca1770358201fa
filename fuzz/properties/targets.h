#pragma once
// The bodies of the fuzz targets: each takes an arbitrary input, makes the calls it stands
// for and checks what must hold of them (throwing Violation otherwise). The libFuzzer
// programs run them, and a test replays the inputs kept from earlier findings through them.
#include <span>
#include <string_view>

#include "hostformat/bytes.h"

namespace orvfuzz {

// Every target makes its calls in code page 1252 and again in this double-byte code page.
constexpr unsigned kDoubleByteCodePage = 932;

struct Target {
  const char* name;
  void (*run)(orv::ByteView input);
};

// import_ansi: the input is 8-bit text (up to its first zero byte).
void runImportAnsi(orv::ByteView input);
// import_utf16: the input is UTF-16LE code units, imported after the mark in both byte orders.
void runImportUtf16(orv::ByteView input);
// export: the input is a document block, exported to memory and to a file.
void runExport(orv::ByteView input);
// roundtrip: the input is 8-bit text, imported, packed into a document, exported and imported again.
void runRoundTrip(orv::ByteView input);
// lower: the input is 8-bit text, lowered; the lowered text imports, lowers to itself, and
// Orv_ImportModern of the text is Orv_Import of it.
void runLower(orv::ByteView input);

std::span<const Target> targets();
// Null for an unknown name.
const Target* findTarget(std::string_view name);

}  // namespace orvfuzz
