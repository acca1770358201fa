#include "lowering/syntax/tokenizer.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "lowering/syntax/char_classes.h"
#include "platform/platform.h"

namespace orv::lowering {

namespace {

constexpr std::uint32_t kReplacement = 0xFFFD;
constexpr std::uint32_t kMaxCodePoint = 0x10FFFF;

int hexValue(char c) {
  if (c <= '9') return c - '0';
  return (c | 0x20) - 'a' + 10;
}

// The value of a number's text as CSS writes it: optional sign, digits, optional point and
// digits, optional exponent. Integers of up to 15 digits, the most of them, need no library.
double numberValue(std::string_view text, bool isInteger) {
  std::size_t start = text[0] == '+' ? 1 : 0;
  if (isInteger) {
    const bool negative = text[start] == '-';
    if (negative) ++start;
    if (text.size() - start <= 15) {
      std::int64_t value = 0;
      for (std::size_t i = start; i < text.size(); ++i) value = value * 10 + (text[i] - '0');
      const auto result = static_cast<double>(value);
      return negative ? -result : result;
    }
    if (negative) --start;
  }
  double value = 0;
  const char* first = text.data() + start;
  const char* last = text.data() + text.size();
  const auto [end, error] = std::from_chars(first, last, value);
  if (error == std::errc::result_out_of_range) {
    // Too large or too small for a double: the limits stand for it.
    const bool negative = *first == '-';
    const std::string_view rest(first, static_cast<std::size_t>(last - first));
    const std::size_t exponent = rest.find_first_of("eE");
    const bool tiny = exponent != std::string_view::npos && exponent + 1 < rest.size() && rest[exponent + 1] == '-';
    value = tiny ? 0.0 : std::numeric_limits<double>::max();
    if (negative) value = -value;
  }
  static_cast<void>(end);
  return value;
}

}  // namespace

Tokenizer::Tokenizer(std::string_view text, css::Arena& arena, TextEncoding encoding)
    : text_(text), arena_(&arena), encoding_(encoding) {}

bool Tokenizer::isValidEscape(std::size_t offset) const {
  return at(offset) == '\\' && !hasClass(at(offset + 1), kNewline);
}

bool Tokenizer::isNameStartAt(std::size_t offset) const {
  return !atEnd(offset) && (hasClass(text_[offset], kNameStart) || text_[offset] == '\0');
}

bool Tokenizer::startsIdentifier(std::size_t offset) const {
  if (atEnd(offset)) return false;
  const char c = text_[offset];
  if (c == '-') return isNameStartAt(offset + 1) || at(offset + 1) == '-' || isValidEscape(offset + 1);
  if (c == '\\') return isValidEscape(offset);
  return isNameStartAt(offset);
}

bool Tokenizer::startsNumber(std::size_t offset) const {
  const char c = at(offset);
  if (c == '+' || c == '-') {
    ++offset;
    if (hasClass(at(offset), kDigit)) return true;
    return at(offset) == '.' && hasClass(at(offset + 1), kDigit);
  }
  if (c == '.') return hasClass(at(offset + 1), kDigit);
  return hasClass(c, kDigit);
}

void Tokenizer::skipComments() {
  while (at(position_) == '/' && at(position_ + 1) == '*') {
    const std::size_t close = text_.find("*/", position_ + 2);
    position_ = close == std::string_view::npos ? text_.size() : close + 2;
  }
}

Token Tokenizer::make(TokenType type, std::size_t start) {
  Token token;
  token.type = type;
  token.source = text_.substr(start, position_ - start);
  return token;
}

std::string_view Tokenizer::keep(std::string_view decoded) { return arena_->copy(decoded); }

void Tokenizer::appendCodePoint(std::uint32_t codePoint, std::string& out) const {
  if (codePoint == 0 || codePoint > kMaxCodePoint || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
    codePoint = kReplacement;
  if (encoding_ == TextEncoding::Ansi) {
    // No ANSI code page has a character past the Basic Multilingual Plane.
    const char16_t unit = codePoint < 0x10000 ? static_cast<char16_t>(codePoint) : u'?';
    char bytes[8];
    const int written = platform::wideToAnsi(&unit, 1, bytes, static_cast<int>(sizeof bytes));
    if (written > 0) {
      out.append(bytes, static_cast<std::size_t>(written));
    } else {
      out += '?';
    }
    return;
  }
  if (codePoint < 0x80) {
    out += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    out += static_cast<char>(0xC0 | (codePoint >> 6));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    out += static_cast<char>(0xE0 | (codePoint >> 12));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (codePoint >> 18));
    out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  }
}

// At the byte after a backslash that starts a valid escape.
void Tokenizer::decodeEscape(std::string& out) {
  if (atEnd(position_)) {
    appendCodePoint(kReplacement, out);
    return;
  }
  if (!hasClass(text_[position_], kHex)) {
    // The escaped character stands for itself; a zero byte is U+FFFD as everywhere.
    if (text_[position_] == '\0') {
      appendCodePoint(kReplacement, out);
    } else {
      out += text_[position_];
    }
    ++position_;
    return;
  }
  std::uint32_t codePoint = 0;
  for (int digits = 0; digits < 6 && hasClass(at(position_), kHex); ++digits, ++position_)
    codePoint = codePoint * 16 + static_cast<std::uint32_t>(hexValue(text_[position_]));
  if (hasClass(at(position_), kSpace)) {
    if (text_[position_] == '\r' && at(position_ + 1) == '\n') ++position_;
    ++position_;
  }
  appendCodePoint(codePoint, out);
}

std::string_view Tokenizer::consumeName() {
  const std::size_t start = position_;
  while (position_ < text_.size() && hasClass(text_[position_], kName)) ++position_;
  if (position_ == text_.size() || (text_[position_] != '\0' && !isValidEscape(position_)))
    return text_.substr(start, position_ - start);
  // An escape or a zero byte: the name is decoded from here on.
  scratch_.assign(text_.substr(start, position_ - start));
  while (position_ < text_.size()) {
    const char c = text_[position_];
    if (hasClass(c, kName)) {
      scratch_ += c;
      ++position_;
    } else if (c == '\0') {
      appendCodePoint(kReplacement, scratch_);
      ++position_;
    } else if (isValidEscape(position_)) {
      ++position_;
      decodeEscape(scratch_);
    } else {
      break;
    }
  }
  return keep(scratch_);
}

Token Tokenizer::consumeNumeric(std::size_t start) {
  bool isInteger = true;
  if (text_[position_] == '+' || text_[position_] == '-') ++position_;
  while (hasClass(at(position_), kDigit)) ++position_;
  if (at(position_) == '.' && hasClass(at(position_ + 1), kDigit)) {
    isInteger = false;
    position_ += 2;
    while (hasClass(at(position_), kDigit)) ++position_;
  }
  if ((at(position_) | 0x20) == 'e') {
    std::size_t digits = position_ + 1;
    if (at(digits) == '+' || at(digits) == '-') ++digits;
    if (hasClass(at(digits), kDigit)) {
      isInteger = false;
      position_ = digits + 1;
      while (hasClass(at(position_), kDigit)) ++position_;
    }
  }
  const std::string_view number = text_.substr(start, position_ - start);
  TokenType type = TokenType::Number;
  std::string_view unit;
  if (startsIdentifier(position_)) {
    type = TokenType::Dimension;
    unit = consumeName();
  } else if (at(position_) == '%') {
    type = TokenType::Percentage;
    ++position_;
  }
  Token token = make(type, start);
  token.isInteger = isInteger;
  token.value = number;
  token.unit = unit;
  token.number = numberValue(number, isInteger);
  return token;
}

Token Tokenizer::consumeIdentLike(std::size_t start) {
  const std::string_view name = consumeName();
  if (at(position_) != '(') {
    Token token = make(TokenType::Ident, start);
    token.value = name;
    return token;
  }
  ++position_;
  const bool isUrl = name.size() == 3 && (name[0] | 0x20) == 'u' && (name[1] | 0x20) == 'r' && (name[2] | 0x20) == 'l';
  if (isUrl) {
    std::size_t next = position_;
    while (hasClass(at(next), kSpace)) ++next;
    const char first = at(next);
    if (atEnd(next) || (first != '"' && first != '\'')) {
      position_ = next;
      return consumeUrl(start);
    }
    // A quoted address: url( is a function like any other, its white space its first token.
  }
  Token token = make(TokenType::Function, start);
  token.value = name;
  return token;
}

Token Tokenizer::consumeString(std::size_t start, char quote) {
  ++position_;
  const std::size_t contentStart = position_;
  // The plain run: no quote, backslash, newline or zero byte.
  while (position_ < text_.size()) {
    const char c = text_[position_];
    if (c == quote || c == '\\' || c == '\0' || hasClass(c, kNewline)) break;
    ++position_;
  }
  const bool plain = position_ == text_.size() || text_[position_] == quote;
  if (plain) {
    const std::string_view contents = text_.substr(contentStart, position_ - contentStart);
    if (position_ < text_.size()) ++position_;
    Token token = make(TokenType::String, start);
    token.value = contents;
    return token;
  }
  scratch_.assign(text_.substr(contentStart, position_ - contentStart));
  while (position_ < text_.size()) {
    const char c = text_[position_];
    if (c == quote) {
      ++position_;
      break;
    }
    if (hasClass(c, kNewline)) {
      // Left for the next token, which is white space.
      return make(TokenType::BadString, start);
    }
    ++position_;
    if (c == '\0') {
      appendCodePoint(kReplacement, scratch_);
    } else if (c != '\\') {
      scratch_ += c;
    } else if (atEnd(position_)) {
      // A backslash at the end of the text adds nothing.
    } else if (hasClass(text_[position_], kNewline)) {
      if (text_[position_] == '\r' && at(position_ + 1) == '\n') ++position_;
      ++position_;
    } else {
      decodeEscape(scratch_);
    }
  }
  Token token = make(TokenType::String, start);
  token.value = keep(scratch_);
  return token;
}

// After "url(" and the white space that follows it.
Token Tokenizer::consumeUrl(std::size_t start) {
  const std::size_t contentStart = position_;
  bool decoded = false;
  std::size_t contentEnd = position_;
  scratch_.clear();
  while (true) {
    if (position_ >= text_.size()) {
      contentEnd = position_;
      break;
    }
    const char c = text_[position_];
    if (c == ')') {
      contentEnd = position_;
      ++position_;
      break;
    }
    if (hasClass(c, kSpace)) {
      contentEnd = position_;
      while (hasClass(at(position_), kSpace)) ++position_;
      if (atEnd(position_)) break;
      if (text_[position_] == ')') {
        ++position_;
        break;
      }
      consumeBadUrlRemnants();
      return make(TokenType::BadUrl, start);
    }
    if (c == '"' || c == '\'' || c == '(' || hasClass(c, kNonPrintable)) {
      consumeBadUrlRemnants();
      return make(TokenType::BadUrl, start);
    }
    if (c == '\\' || c == '\0') {
      if (c == '\\' && !isValidEscape(position_)) {
        consumeBadUrlRemnants();
        return make(TokenType::BadUrl, start);
      }
      if (!decoded) scratch_.assign(text_.substr(contentStart, position_ - contentStart));
      decoded = true;
      ++position_;
      if (c == '\0') {
        appendCodePoint(kReplacement, scratch_);
      } else {
        decodeEscape(scratch_);
      }
      continue;
    }
    if (decoded) scratch_ += c;
    ++position_;
  }
  Token token = make(TokenType::Url, start);
  token.value = decoded ? keep(scratch_) : text_.substr(contentStart, contentEnd - contentStart);
  return token;
}

void Tokenizer::consumeBadUrlRemnants() {
  while (position_ < text_.size()) {
    const char c = text_[position_];
    if (c == ')') {
      ++position_;
      return;
    }
    if (isValidEscape(position_)) {
      // An escaped ")" does not end it.
      position_ += 2;
    } else {
      ++position_;
    }
  }
}

Token Tokenizer::next() {
  skipComments();
  const std::size_t start = position_;
  if (position_ >= text_.size()) return make(TokenType::End, start);
  const char c = text_[position_];
  if (hasClass(c, kSpace)) {
    while (position_ < text_.size() && hasClass(text_[position_], kSpace)) ++position_;
    return make(TokenType::Whitespace, start);
  }
  if (hasClass(c, kNameStart) || c == '\0') return consumeIdentLike(start);
  if (hasClass(c, kDigit)) return consumeNumeric(start);
  const auto single = [&](TokenType type) {
    ++position_;
    return make(type, start);
  };
  switch (c) {
    case '"':
    case '\'':
      return consumeString(start, c);
    case '#':
      if (position_ + 1 < text_.size() &&
          (hasClass(text_[position_ + 1], kName) || text_[position_ + 1] == '\0' || isValidEscape(position_ + 1))) {
        ++position_;
        const bool isId = startsIdentifier(position_);
        const std::string_view name = consumeName();
        Token token = make(TokenType::Hash, start);
        token.value = name;
        token.isIdHash = isId;
        return token;
      }
      break;
    case '(':
      return single(TokenType::LeftParen);
    case ')':
      return single(TokenType::RightParen);
    case '[':
      return single(TokenType::LeftBracket);
    case ']':
      return single(TokenType::RightBracket);
    case '{':
      return single(TokenType::LeftBrace);
    case '}':
      return single(TokenType::RightBrace);
    case ',':
      return single(TokenType::Comma);
    case ':':
      return single(TokenType::Colon);
    case ';':
      return single(TokenType::Semicolon);
    case '+':
    case '.':
      if (startsNumber(position_)) return consumeNumeric(start);
      break;
    case '-':
      if (startsNumber(position_)) return consumeNumeric(start);
      if (at(position_ + 1) == '-' && at(position_ + 2) == '>') {
        position_ += 3;
        return make(TokenType::Cdc, start);
      }
      if (startsIdentifier(position_)) return consumeIdentLike(start);
      break;
    case '<':
      if (text_.substr(position_, 4) == "<!--") {
        position_ += 4;
        return make(TokenType::Cdo, start);
      }
      break;
    case '@':
      if (startsIdentifier(position_ + 1)) {
        ++position_;
        const std::string_view name = consumeName();
        Token token = make(TokenType::AtKeyword, start);
        token.value = name;
        return token;
      }
      break;
    case '\\':
      if (isValidEscape(position_)) return consumeIdentLike(start);
      break;
    default:
      break;
  }
  ++position_;
  Token token = make(TokenType::Delim, start);
  token.value = token.source;
  return token;
}

}  // namespace orv::lowering
