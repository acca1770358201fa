#pragma once
// The byte classes of the tokenizer, one table lookup per byte. Every byte at or above 0x80 is
// a name character: it is part of a non-ASCII code point in UTF-8 and a character of the code
// page in ANSI text, and CSS counts every non-ASCII code point as one.
#include <array>
#include <cstdint>
#include <utility>

#include "lowering/syntax/token.h"

namespace orv::lowering {

enum ByteClass : std::uint8_t {
  kNameStart = 1,  // letters, "_", non-ASCII
  kName = 2,       // name starts, digits, "-"
  kDigit = 4,
  kHex = 8,
  kSpace = 16,         // space, tab and the newlines
  kNewline = 32,       // LF, CR, FF
  kNonPrintable = 64,  // what an unquoted url() may not hold
};

constexpr std::array<std::uint8_t, 256> makeByteClasses() {
  std::array<std::uint8_t, 256> classes{};
  const auto add = [&classes](unsigned first, unsigned last, std::uint8_t bits) {
    for (unsigned c = first; c <= last; ++c) classes[c] |= bits;
  };
  add(0x80, 0xFF, kNameStart | kName);
  add('a', 'z', kNameStart | kName);
  add('A', 'Z', kNameStart | kName);
  add('_', '_', kNameStart | kName);
  add('0', '9', kName | kDigit);
  add('-', '-', kName);
  add('a', 'f', kHex);
  add('A', 'F', kHex);
  add('0', '9', kHex);
  add(' ', ' ', kSpace);
  add('\t', '\t', kSpace);
  add('\n', '\n', kSpace | kNewline);
  add('\r', '\r', kSpace | kNewline);
  add('\f', '\f', kSpace | kNewline);
  // A zero byte reads as U+FFFD, which the tokenizer decodes where it meets it.
  add(0x01, 0x08, kNonPrintable);
  add(0x0B, 0x0B, kNonPrintable);
  add(0x0E, 0x1F, kNonPrintable);
  add(0x7F, 0x7F, kNonPrintable);
  return classes;
}

inline constexpr std::array<std::uint8_t, 256> kByteClasses = makeByteClasses();

// The token a byte is alone, where it always is; End for the others.
constexpr std::array<TokenType, 256> makeSingleTokens() {
  std::array<TokenType, 256> single{};
  const std::pair<char, TokenType> tokens[] = {
      {'(', TokenType::LeftParen},    {')', TokenType::RightParen}, {'[', TokenType::LeftBracket},
      {']', TokenType::RightBracket}, {'{', TokenType::LeftBrace},  {'}', TokenType::RightBrace},
      {',', TokenType::Comma},        {':', TokenType::Colon},      {';', TokenType::Semicolon}};
  for (const auto& [c, type] : tokens) single[static_cast<unsigned char>(c)] = type;
  return single;
}
inline constexpr std::array<TokenType, 256> kSingleTokens = makeSingleTokens();

constexpr bool hasClass(char c, std::uint8_t classes) {
  return (kByteClasses[static_cast<unsigned char>(c)] & classes) != 0;
}

}  // namespace orv::lowering
