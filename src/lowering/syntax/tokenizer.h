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
#include "lowering/syntax/char_classes.h"
#include "lowering/syntax/token.h"

namespace orv::lowering {

// How an escape's code point is written into a decoded name or string. The ANSI writer lives
// in an object file of its own, so that a use of the stage in UTF-8 alone does not link the
// platform's conversion.
class TextEncoding {
 public:
  using CodePointWriter = void (*)(std::uint32_t codePoint, std::string& out);

  // As UTF-8 (U+FFFD for zero, surrogates and code points past U+10FFFF).
  static TextEncoding utf8();
  // In the ANSI code page, through the platform's conversion of UTF-16 (the code page's default
  // character where it has none, "?" past the Basic Multilingual Plane).
  static TextEncoding ansi();

  // A code point no text may hold (zero, a surrogate, past U+10FFFF) is written as U+FFFD.
  void write(std::uint32_t codePoint, std::string& out) const;

 private:
  constexpr explicit TextEncoding(CodePointWriter writer) : writer_(writer) {}
  CodePointWriter writer_;
};

class Tokenizer {
 public:
  // The text and the arena must outlive every token handed out.
  Tokenizer(std::string_view text, css::Arena& arena, TextEncoding encoding = TextEncoding::utf8());

  // The next token; End (with an empty source at the end of the text) once the text is read,
  // and again on every later call.
  Token next() {
    Token token;
    next(token);
    return token;
  }
  // The same into a token the caller holds, every field written: no copy of it. White space,
  // the one-character tokens and plain identifiers, most of a sheet's, are read here inline.
  void next(Token& token) {
    const char* p = at_;
    if (p != end_) {
      const TokenType single = kSingleTokens[static_cast<unsigned char>(*p)];
      if (single != TokenType::End) {
        at_ = p + 1;
        fillToken(token, single, p, p + 1);
        return;
      }
      if (hasClass(*p, kSpace)) {
        const char* run = p + 1;
        while (run != end_ && hasClass(*run, kSpace)) ++run;
        at_ = run;
        fillToken(token, TokenType::Whitespace, p, run);
        return;
      }
      // A plain identifier or function name: no escape, no zero byte, not url( (which may be a
      // url token); "-" and "--" may start it (custom properties do) where no number or "-->"
      // follows.
      const bool dash =
          *p == '-' && end_ - p >= 2 && (hasClass(p[1], kNameStart) || (p[1] == '-' && (end_ - p == 2 || p[2] != '>')));
      if (dash || hasClass(*p, kNameStart)) {
        const char* run = nameEnd(p + 1);
        if (run == end_ || (*run != '\\' && *run != '(' && *run != '\0')) {
          at_ = run;
          fillToken(token, TokenType::Ident, p, run);
          token.value = token.source;
          return;
        }
        if (*run == '(' && !isUrlName(p, run)) {
          at_ = run + 1;
          fillToken(token, TokenType::Function, p, run + 1);
          token.value = {p, static_cast<std::size_t>(run - p)};
          return;
        }
      }
      if (hasClass(*p, kDigit) && readPlainInteger(token, p)) return;
    }
    nextToken(token);
  }

  std::string_view text() const { return {begin_, static_cast<std::size_t>(end_ - begin_)}; }
  // The offset of the first byte not yet read.
  std::size_t position() const { return static_cast<std::size_t>(at_ - begin_); }
  // Reading goes on at this offset (at most the text's size), where a token starts.
  void resumeAt(std::size_t offset) { at_ = begin_ + offset; }

 private:
  static void fillToken(Token& token, TokenType type, const char* start, const char* end) {
    token.type = type;
    token.isInteger = false;
    token.isIdHash = false;
    token.source = {start, static_cast<std::size_t>(end - start)};
    token.value = {};
    token.unit = {};
    token.number = 0;
  }
  // Past the name characters from p on, four at a time while four are left.
  const char* nameEnd(const char* p) const {
    const auto classOf = [](char c) { return kByteClasses[static_cast<unsigned char>(c)]; };
    while (end_ - p >= 4 && (classOf(p[0]) & classOf(p[1]) & classOf(p[2]) & classOf(p[3]) & kName) != 0) p += 4;
    while (p != end_ && hasClass(*p, kName)) ++p;
    return p;
  }
  static bool isUrlName(const char* start, const char* end) {
    return end - start == 3 && (start[0] | 0x20) == 'u' && (start[1] | 0x20) == 'r' && (start[2] | 0x20) == 'l';
  }
  // Every token but white space, the one-character ones and plain identifiers.
  void nextToken(Token& token);

  // An integer of up to 15 digits with a plain unit, "%" or nothing after it, the most common
  // numbers, read inline; false (nothing read) for any other number.
  bool readPlainInteger(Token& token, const char* p) {
    std::int64_t number = *p - '0';
    const char* run = p + 1;
    while (run != end_ && hasClass(*run, kDigit) && run - p < 15) number = number * 10 + (*run++ - '0');
    const char* digitsEnd = run;
    TokenType type = TokenType::Number;
    if (run != end_) {
      const char next = *run;
      const bool exponent = (next | 0x20) == 'e' && end_ - run >= 2 &&
                            (hasClass(run[1], kDigit) ||
                             ((run[1] == '+' || run[1] == '-') && end_ - run >= 3 && hasClass(run[2], kDigit)));
      if (hasClass(next, kDigit) || next == '.' || next == '-' || next == '\\' || next == '\0' || exponent)
        return false;
      if (next == '%') {
        type = TokenType::Percentage;
        ++run;
      } else if (hasClass(next, kNameStart)) {
        type = TokenType::Dimension;
        ++run;
        while (run != end_ && hasClass(*run, kName)) ++run;
        if (run != end_ && (*run == '\\' || *run == '\0')) return false;
      }
    }
    at_ = run;
    fillToken(token, type, p, run);
    token.isInteger = true;
    token.value = {p, static_cast<std::size_t>(digitsEnd - p)};
    if (type == TokenType::Dimension) token.unit = {digitsEnd, static_cast<std::size_t>(run - digitsEnd)};
    token.number = static_cast<double>(number);
    return true;
  }
  bool isValidEscape(const char* p) const;
  bool isNameStartAt(const char* p) const;
  bool startsIdentifier(const char* p) const;
  bool startsNumber(const char* p) const;

  void skipComments();
  // Each reads from at_ (the token's first byte), fills the token and moves at_ past it.
  void consumeIdentLike(Token& token);
  void consumeNumeric(Token& token);
  void consumeString(Token& token);
  void consumeUrl(Token& token, const char* contentStart);
  void consumeBadUrlRemnants();
  // The name at at_, decoded where it must be; at_ moves past it.
  std::string_view consumeName();
  // At the byte after a backslash that starts a valid escape; at_ moves past the escape.
  void decodeEscape(std::string& out);
  void appendCodePoint(std::uint32_t codePoint, std::string& out) const;

  const char* begin_;
  const char* at_;
  const char* end_;
  css::Arena* arena_;
  TextEncoding encoding_;
  std::string scratch_;  // a decoded value being built, reused
};

}  // namespace orv::lowering
