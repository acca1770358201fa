#pragma once
// Byte classes of the reader, fixed to the C locale whatever locale the host process has set.
#include <string>
#include <string_view>

namespace orv::css::reader {

constexpr bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Bytes 0 to 31 and 127; bytes from 128 up are ordinary characters.
constexpr bool IsControl(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 32 || byte == 127;
}

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

constexpr bool IsAsciiAlnum(char c) { return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

constexpr bool IsNameChar(char c) { return IsAsciiAlnum(c) || c == '-' || c == '*'; }

constexpr bool IsValueChar(char c) {
  return IsAsciiAlnum(c) || std::string_view("#.-(),\"'%/").find(c) != std::string_view::npos;
}

constexpr bool IsQuote(char c) { return c == '\'' || c == '"'; }

constexpr char ToLowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Fills out with the ASCII-lower-cased text, reusing its storage.
inline void AssignLower(std::string& out, std::string_view text) {
  out.resize(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) out[i] = ToLowerAscii(text[i]);
}

}  // namespace orv::css::reader
