#pragma once
// The byte classes the reader adds to those of css/model/ascii.h (C locale, byte by byte).
#include <string_view>

#include "css/model/ascii.h"

namespace orv::css::reader {

// Bytes 0 to 31 and 127; bytes from 128 up are ordinary characters.
constexpr bool isControl(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 32 || byte == 127;
}

// The control characters that lay out text (tab, line feed, form feed, carriage return): the
// scanner reads them as blanks, where it drops the other control characters.
constexpr bool readsAsBlank(char c) { return c == '\t' || c == '\n' || c == '\f' || c == '\r'; }

// Line breaks, which end a quoted string that is not closed before them.
constexpr bool isLineBreak(char c) { return c == '\n' || c == '\r' || c == '\f'; }

constexpr bool isAsciiAlnum(char c) { return isAsciiDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// What a property name may hold.
constexpr bool isNameChar(char c) { return isAsciiAlnum(c) || c == '-' || c == '*'; }

// What a value may hold besides blanks.
constexpr bool isValueChar(char c) {
  return isAsciiAlnum(c) || std::string_view("#.-(),\"'%/").find(c) != std::string_view::npos;
}

}  // namespace orv::css::reader
