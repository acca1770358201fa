#pragma once
// The tokenizer: CSS text to tokens in one pass over its bytes. Every byte at or above 0x80
// counts as a non-ASCII name character, so the same code reads UTF-8 and single-byte ANSI text;
// a zero byte reads as U+FFFD. Only escapes (and zero bytes) are decoded, into the encoding the
// caller names; CR, FF and CR LF count as one newline where it matters, as CSS preprocesses them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "css/model/arena.h"
#include "lowering/syntax/token.h"

namespace orv::lowering {

// How an escape's code point is written into a decoded name or string.
enum class TextEncoding : std::uint8_t {
  Utf8,  // as UTF-8 (U+FFFD for zero, surrogates and code points past U+10FFFF)
  Ansi,  // in the ANSI code page, through the platform's conversion of UTF-16 (the code page's
         // default character where it has none)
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
  char at(std::size_t offset) const { return offset < text_.size() ? text_[offset] : '\0'; }
  bool atEnd(std::size_t offset) const { return offset >= text_.size(); }
  bool isValidEscape(std::size_t offset) const;
  bool startsIdentifier(std::size_t offset) const;
  bool startsNumber(std::size_t offset) const;
  bool isNameStartAt(std::size_t offset) const;

  void skipComments();
  Token make(TokenType type, std::size_t start);
  std::string_view consumeName();
  void decodeEscape(std::string& out);
  void appendCodePoint(std::uint32_t codePoint, std::string& out) const;
  std::string_view keep(std::string_view decoded);
  Token consumeNumeric(std::size_t start);
  Token consumeIdentLike(std::size_t start);
  Token consumeString(std::size_t start, char quote);
  Token consumeUrl(std::size_t start);
  void consumeBadUrlRemnants();

  std::string_view text_;
  std::size_t position_ = 0;
  css::Arena* arena_;
  TextEncoding encoding_;
  std::string scratch_;  // a decoded value being built, reused
};

}  // namespace orv::lowering
