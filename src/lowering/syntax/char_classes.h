#pragma once
// The byte classes of the tokenizer, one table lookup per byte. Every byte at or above 0x80 is
// a name character: it is part of a non-ASCII code point in UTF-8 and a character of the code
// page in ANSI text, and CSS counts every non-ASCII code point as one.
#include <array>
#include <cstdint>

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
  for (int c = 0x80; c < 0x100; ++c) classes[c] = kNameStart | kName;
  for (int c = 'a'; c <= 'z'; ++c) classes[c] = kNameStart | kName;
  for (int c = 'A'; c <= 'Z'; ++c) classes[c] = kNameStart | kName;
  for (int c = 'a'; c <= 'f'; ++c) classes[c] |= kHex;
  for (int c = 'A'; c <= 'F'; ++c) classes[c] |= kHex;
  for (int c = '0'; c <= '9'; ++c) classes[c] = kName | kDigit | kHex;
  classes['_'] = kNameStart | kName;
  classes['-'] = kName;
  classes[' '] = classes['\t'] = kSpace;
  classes['\n'] = classes['\r'] = classes['\f'] = kSpace | kNewline;
  // A zero byte reads as U+FFFD, which the tokenizer decodes where it meets it.
  for (int c = 1; c <= 8; ++c) classes[c] = kNonPrintable;
  classes[0x0B] = classes[0x7F] = kNonPrintable;
  for (int c = 0x0E; c <= 0x1F; ++c) classes[c] = kNonPrintable;
  return classes;
}

inline constexpr std::array<std::uint8_t, 256> kByteClasses = makeByteClasses();

constexpr bool hasClass(char c, std::uint8_t classes) {
  return (kByteClasses[static_cast<unsigned char>(c)] & classes) != 0;
}

}  // namespace orv::lowering
