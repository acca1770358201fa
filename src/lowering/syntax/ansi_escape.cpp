// Escapes written in the ANSI code page, apart from the tokenizer: only a caller that reads
// ANSI text links the platform's conversion.
#include "lowering/syntax/tokenizer.h"
#include "platform/platform.h"

namespace orv::lowering {
namespace {

void writeAnsi(std::uint32_t codePoint, std::string& out) {
  // No ANSI code page has a character past the Basic Multilingual Plane.
  const char16_t unit = codePoint < 0x10000 ? static_cast<char16_t>(codePoint) : u'?';
  char bytes[8];
  const int written = platform::wideToAnsi(&unit, 1, bytes, static_cast<int>(sizeof bytes));
  // untestable: one unit always converts, to "?" where the code page lacks it
  if (written > 0) {
    out.append(bytes, static_cast<std::size_t>(written));
  } else {
    out += '?';
  }
}

}  // namespace

TextEncoding TextEncoding::ansi() { return TextEncoding(&writeAnsi); }

}  // namespace orv::lowering
