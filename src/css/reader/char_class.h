#pragma once
// The byte classes the reader adds to those of css/model/ascii.h (C locale, byte by byte).
#include <string_view>

#include "css/model/ascii.h"
#include "platform/byte_class.h"

namespace orv::css::reader {

using platform::ByteClass;
using platform::ByteRange;

// Bytes 0 to 31 and 127; bytes from 128 up are ordinary characters.
using ControlBytes = ByteClass<ByteRange<0, 31>, ByteRange<127>>;
constexpr bool isControl(char c) { return ControlBytes::contains(c); }

// The control characters that lay out text (tab, line feed, form feed, carriage return): the
// scanner reads them as blanks, where it drops the other control characters.
constexpr bool readsAsBlank(char c) { return c == '\t' || c == '\n' || c == '\f' || c == '\r'; }

// Line breaks, which end a quoted string that is not closed before them.
constexpr bool isLineBreak(char c) { return c == '\n' || c == '\r' || c == '\f'; }

constexpr bool isAsciiAlnum(char c) { return isAsciiDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// What a property name may hold, and the capitals among it.
using CapitalBytes = ByteClass<ByteRange<'A', 'Z'>>;
using NameBytes =
    ByteClass<ByteRange<'A', 'Z'>, ByteRange<'a', 'z'>, ByteRange<'0', '9'>, ByteRange<'-'>, ByteRange<'*'>>;
constexpr bool isNameChar(char c) { return NameBytes::contains(c); }

// What a value may hold besides blanks.
constexpr bool isValueChar(char c) {
  return isAsciiAlnum(c) || std::string_view("#.-(),\"'%/").find(c) != std::string_view::npos;
}

}  // namespace orv::css::reader
