#pragma once
// The tokens of CSS text, as CSS Syntax Level 3 cuts it. A token is views into the text it was
// read from (or, for a name or string whose escapes decode to other bytes, into the tokenizer's
// arena), so it must not outlive either.
#include <cstdint>
#include <string_view>

namespace orv::lowering {

enum class TokenType : std::uint8_t {
  End,  // past the last token of the text
  Whitespace,
  Ident,
  // The four that open a block, side by side.
  Function,  // a name followed by "(" (not url( with an unquoted address)
  LeftParen,
  LeftBracket,
  LeftBrace,
  AtKeyword,  // "@" and a name
  Hash,       // "#" and name characters
  String,
  BadString,
  Url,
  BadUrl,
  Delim,  // any other single character
  Number,
  Percentage,
  Dimension,
  Cdo,  // "<!--"
  Cdc,  // "-->"
  Colon,
  Semicolon,
  Comma,
  RightBracket,
  RightParen,
  RightBrace,
};

struct Token {
  TokenType type = TokenType::End;
  // Number, Percentage, Dimension: the number was written as an integer (no point, no exponent).
  bool isInteger = false;
  // Hash: the name after "#" would start an identifier (type flag "id").
  bool isIdHash = false;
  // The bytes of the text the token covers, as written: for a Function its name and "(", for a
  // String its quotes. Comments are not tokens and lie outside every token's source.
  std::string_view source;
  // The decoded value: Ident, Function, AtKeyword and Hash their name (without "(", "@", "#");
  // String and Url their contents; Delim its one character; Number, Percentage and Dimension
  // the number as written (sign, digits, point, exponent; without "%" or unit). A view into the
  // text where decoding changed nothing, else into the arena.
  std::string_view value;
  // Dimension: the unit, decoded.
  std::string_view unit;
  // Number, Percentage, Dimension: the number's value.
  double number = 0;
};

// The token types that close a block, and the opening types they close.
constexpr bool isBlockOpening(TokenType type) { return type >= TokenType::Function && type <= TokenType::LeftBrace; }
constexpr TokenType closingOf(TokenType opening) {
  switch (opening) {
    case TokenType::LeftBrace:
      return TokenType::RightBrace;
    case TokenType::LeftBracket:
      return TokenType::RightBracket;
    default:
      return TokenType::RightParen;
  }
}

}  // namespace orv::lowering
