/*
 * Answers small questions about component values and escapes: names compared without regard to
 * ASCII case, whether a range survives being written out and read again, and where an escape ends.
 * afterEscape goes forward from a known backslash, while endsWithOpenHexEscape goes backward from
 * the end of the text and has to find the backslash itself.
 */
#include "lowering/component_cursor.h"

#include <algorithm>
#include <cctype>

namespace orv::lowering {

// Only text is lowered, so a capital in lowerCase never matches.
bool equalsIgnoringCase(std::string_view text, std::string_view lowerCase) {
  if (text.size() != lowerCase.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
    if (c != lowerCase[i]) return false;
  }
  return true;
}

std::string lowerCased(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

bool isIdent(const ComponentValue& value, std::string_view lowerCase) {
  return value.token.type == TokenType::Ident && equalsIgnoringCase(value.token.value, lowerCase);
}

bool isDelim(const ComponentValue& value, char c) {
  // A delimiter is one byte.
  return value.token.type == TokenType::Delim && value.token.value[0] == c;
}

bool readsBackAlike(ComponentRange range) {
  // Steps by one value and not by its size, so that what blocks and functions hold is tested too.
  for (const ComponentValue* at = range.first(); at != range.last(); ++at) {
    const TokenType type = at->token.type;
    if (at->unclosed || type == TokenType::BadString || type == TokenType::BadUrl || type == TokenType::Semicolon ||
        type == TokenType::LeftBrace || type == TokenType::RightParen || type == TokenType::RightBracket ||
        type == TokenType::RightBrace)
      return false;
    // A backslash that escapes nothing (before a line break or the end of the text) would
    // escape what is written after it.
    if (at->token.source.ends_with('\\')) return false;
    // A string or url() that the end of the text closed.
    const std::string_view source = at->token.source;
    // A lone quote is its own first and last byte, hence the test of the size.
    if (type == TokenType::String && (source.size() < 2 || source.back() != source.front())) return false;
    if (type == TokenType::Url && !source.ends_with(")")) return false;
  }
  return true;
}

std::size_t afterEscape(std::string_view text, std::size_t backslash) {
  std::size_t end = backslash + 1;
  while (end < text.size() && end - backslash <= 6 && std::isxdigit(static_cast<unsigned char>(text[end])) != 0) ++end;
  // No hex digit followed: one byte is passed, or none at the end of the text.
  if (end == backslash + 1) return std::min(end + 1, text.size());
  if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') return end + 2;
  // With "\e06e x" and the backslash at 0, the digits end at 5 and the blank there is taken,
  // giving 6.
  const bool blank = end < text.size() && (text[end] == ' ' || text[end] == '\t' || text[end] == '\n' ||
                                           text[end] == '\r' || text[end] == '\f');
  return blank ? end + 1 : end;
}

bool endsWithOpenHexEscape(std::string_view text) {
  std::size_t digits = 0;
  while (digits < text.size() && digits < 6 &&
         std::isxdigit(static_cast<unsigned char>(text[text.size() - 1 - digits])))
    ++digits;
  if (digits == 0) return false;
  // The backslash before the digits escapes them where it is not escaped itself.
  std::size_t backslashes = 0;
  while (digits + backslashes < text.size() && text[text.size() - 1 - digits - backslashes] == '\\') ++backslashes;
  // An even count is escaped backslashes before plain text. "\1234567" gives false as well: six
  // digits are counted back, and a 1 stands before them, no backslash.
  return backslashes % 2 == 1;
}

bool isParenBlock(const ComponentValue& value) {
  return value.kind == ComponentKind::Block && value.token.type == TokenType::LeftParen;
}

}  // namespace orv::lowering
