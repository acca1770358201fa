#pragma once
// The tokenizer: CSS text to tokens in one pass over its bytes. Every byte at or above 0x80
// counts as a non-ASCII name character, so the same code reads UTF-8 and single-byte ANSI text;
// a zero byte reads as U+FFFD. Only escapes are decoded, into the encoding the caller names.
#include <cstddef>
#include <string_view>

#include "css/model/arena.h"
#include "lowering/syntax/token.h"

namespace orv::lowering {

// How an escape's code point is written into a decoded name or string.
enum class TextEncoding : std::uint8_t {
  Utf8,  // as UTF-8 (U+FFFD for zero, surrogates and code points past U+10FFFF)
  Ansi,  // in the ANSI code page, through the platform's conversion of UTF-16 ("?" or the
         // code page's default character where it has none)
};

class Tokenizer {
 public:
  // The text and the arena must outlive every token handed out.
  Tokenizer(std::string_view text, css::Arena& arena, TextEncoding encoding = TextEncoding::Utf8);

  // The next token; End (with an empty source at the end of the text) once the text is read,
  // and again on every later call.
  Token next();

  std::string_view text() const { return text_; }
  // The offset of the first byte not yet read.
  std::size_t position() const { return position_; }

 private:
  std::string_view text_;
  std::size_t position_ = 0;
  css::Arena* arena_;
  TextEncoding encoding_;
};

}  // namespace orv::lowering
