/*
 * Cuts CSS text into tokens, one per call, choosing the kind by the first bytes after any
 * comments. The inline next() of the header takes the common tokens and hands the rest to
 * nextToken, which passes most of them to a consume method. A name, string or address with no
 * escape and no zero byte becomes a view into the text. Otherwise it is built in scratch_, which
 * these methods share, and copied to the arena before a later token reuses the buffer. fillToken
 * clears every field of the token, so value, unit, number and the flags are set after it.
 */
#include "lowering/syntax/tokenizer.h"

#include <array>
#include <charconv>
#include <cstring>
#include <limits>
#include <utility>

#include "lowering/syntax/char_classes.h"

namespace orv::lowering {

namespace {

constexpr std::uint32_t kReplacement = 0xFFFD;
constexpr std::uint32_t kMaxCodePoint = 0x10FFFF;

// Does no range check of its own: TextEncoding::write replaces surrogates and too large values
// before it calls a writer. U+20AC takes the three-byte branch and becomes E2 82 AC.
void writeUtf8(std::uint32_t codePoint, std::string& out) {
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

// Expects a hex digit. The digits sort before the letters in ASCII, and setting bit 0x20 folds
// upper case to lower, so "F" gives "f" - "a" + 10 = 15.
int hexValue(char c) {
  if (c <= '9') return c - '0';
  return (c | 0x20) - 'a' + 10;
}

std::string_view between(const char* first, const char* last) {
  return {first, static_cast<std::size_t>(last - first)};
}

// The value of a number's text as CSS writes it: optional sign, digits, optional point and
// digits, optional exponent. Integers of up to 15 digits, the most of them, need no library.
double numberValue(std::string_view text, bool isInteger) {
  // std::from_chars takes a leading "-" but no "+", so a plus sign is stepped over here.
  std::size_t start = text[0] == '+' ? 1 : 0;
  const bool negative = text[start] == '-';
  // Fifteen digits stay below 2^53, so the conversion to double is exact. The sign is applied
  // after it, which keeps "-0" a negative zero; an integer could not hold that.
  if (isInteger && text.size() - start - (negative ? 1 : 0) <= 15) {
    std::int64_t value = 0;
    for (std::size_t i = start + (negative ? 1 : 0); i < text.size(); ++i) value = value * 10 + (text[i] - '0');
    const auto result = static_cast<double>(value);
    return negative ? -result : result;
  }
  // from_chars leaves value unchanged when the result is out of range, so the branch below has to
  // set it: "1e999" becomes the largest double, "1e-999" becomes 0.
  double value = 0;
  const char* first = text.data() + start;
  const char* last = text.data() + text.size();
  if (std::from_chars(first, last, value).ec == std::errc::result_out_of_range) {
    // Too large or too small for a double: the limits stand for it.
    const std::string_view rest = between(first, last);
    const std::size_t exponent = rest.find_first_of("eE");
    // untestable: a number's text holds a digit after its exponent's "e"; the bound is kept for safety
    const bool tiny = exponent != std::string_view::npos && exponent + 1 < rest.size() && rest[exponent + 1] == '-';
    value = tiny ? 0.0 : std::numeric_limits<double>::max();
    if (negative) value = -value;
  }
  return value;
}

}  // namespace

Tokenizer::Tokenizer(std::string_view text, css::Arena& arena, TextEncoding encoding)
    : begin_(text.data()), at_(text.data()), end_(text.data() + text.size()), arena_(&arena), encoding_(encoding) {}

// A backslash as the last byte of the text counts as valid; decodeEscape then writes U+FFFD for
// it. A backslash before a newline does not count.
bool Tokenizer::isValidEscape(const char* p) const {
  return p < end_ && *p == '\\' && (p + 1 == end_ || !hasClass(p[1], kNewline));
}

// A zero byte counts because it is read as U+FFFD, which is a non-ASCII name character. The bounds
// check lets callers ask about the byte after the last one.
bool Tokenizer::isNameStartAt(const char* p) const { return p < end_ && (hasClass(*p, kNameStart) || *p == '\0'); }

// Also true for "--" with nothing after it, and so for "-->". nextToken therefore has to test for
// that token before it asks here.
bool Tokenizer::startsIdentifier(const char* p) const {
  if (p >= end_) return false;
  if (*p == '-') return isNameStartAt(p + 1) || (p + 1 < end_ && p[1] == '-') || isValidEscape(p + 1);
  if (*p == '\\') return isValidEscape(p);
  return isNameStartAt(p);
}

bool Tokenizer::startsNumber(const char* p) const {
  // Asked only at a character of the text.
  if (*p == '+' || *p == '-') ++p;
  // "+.5" passes, as the point has a digit after it; "+." and "." do not.
  if (p < end_ && hasClass(*p, kDigit)) return true;
  return p + 1 < end_ && *p == '.' && hasClass(p[1], kDigit);
}

void Tokenizer::appendCodePoint(std::uint32_t codePoint, std::string& out) const { encoding_.write(codePoint, out); }

void TextEncoding::write(std::uint32_t codePoint, std::string& out) const {
  // Done before the writer is called, so the rule holds for each encoding: the escapes "\0" and
  // "\110000" both come out as U+FFFD.
  if (codePoint == 0 || codePoint > kMaxCodePoint || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
    codePoint = kReplacement;
  writer_(codePoint, out);
}

TextEncoding TextEncoding::utf8() { return TextEncoding(&writeUtf8); }

void Tokenizer::decodeEscape(std::string& out) {
  if (at_ == end_) {
    appendCodePoint(kReplacement, out);
    return;
  }
  if (!hasClass(*at_, kHex)) {
    // The escaped character stands for itself; a zero byte is U+FFFD as everywhere.
    if (*at_ == '\0') {
      appendCodePoint(kReplacement, out);
    } else {
      // Of a multi-byte UTF-8 character this copies the first byte. The others are at or above
      // 0x80, and the caller's loop takes them as ordinary characters.
      out += *at_;
    }
    ++at_;
    return;
  }
  std::uint32_t codePoint = 0;
  // Six hex digits give at most 0xFFFFFF, so codePoint cannot overflow; a seventh digit is plain
  // text again.
  for (int digits = 0; digits < 6 && at_ < end_ && hasClass(*at_, kHex); ++digits, ++at_)
    codePoint = codePoint * 16 + static_cast<std::uint32_t>(hexValue(*at_));
  // One white space character after the digits belongs to the escape and ends it, with CR LF taken
  // as one. So "\41 B" decodes to "AB", where "\41B" would be a single code point.
  if (at_ < end_ && hasClass(*at_, kSpace)) {
    if (*at_ == '\r' && at_ + 1 < end_ && at_[1] == '\n') ++at_;
    ++at_;
  }
  appendCodePoint(codePoint, out);
}

std::string_view Tokenizer::consumeName() {
  // Locals, not the members: the token's fields are written between reads, and the compiler
  // cannot tell that they are not the tokenizer's own.
  const char* start = at_;
  const char* p = at_;
  const char* const end = end_;
  while (p < end && hasClass(*p, kName)) ++p;
  at_ = p;
  // The common case returns here without a copy. The name ends at the end of the text, at a byte
  // that is no name character, or at a backslash that starts no valid escape.
  if (p == end || (*p != '\0' && *p != '\\') || (*p == '\\' && !isValidEscape(p))) return between(start, p);
  // An escape or a zero byte: the name is decoded from here on.
  scratch_.assign(start, at_);
  while (at_ < end_) {
    const char c = *at_;
    if (hasClass(c, kName)) {
      scratch_ += c;
      ++at_;
    } else if (c == '\0') {
      appendCodePoint(kReplacement, scratch_);
      ++at_;
    } else if (isValidEscape(at_)) {
      // decodeEscape expects at_ behind the backslash.
      ++at_;
      decodeEscape(scratch_);
    } else {
      break;
    }
  }
  // The copy is needed because the next decoded value overwrites scratch_ while the token still
  // points at this one.
  return arena_->copy(scratch_);
}

void Tokenizer::consumeNumeric(Token& token) {
  const char* start = at_;
  const char* p = at_;
  bool isInteger = true;
  if (*p == '+' || *p == '-') ++p;
  while (p < end_ && hasClass(*p, kDigit)) ++p;
  // The point belongs to the number if a digit follows. "1." is the number 1 and then a Delim;
  // ".5" gets here with no digits read before the point.
  if (p + 1 < end_ && *p == '.' && hasClass(p[1], kDigit)) {
    isInteger = false;
    p += 2;
    while (p < end_ && hasClass(*p, kDigit)) ++p;
  }
  // An "e" is an exponent if a digit follows it, directly or after a sign. Otherwise p stays
  // before the "e" and it starts the unit: "1e3" is a Number, "1em" a Dimension with unit "em".
  if (p < end_ && (*p | 0x20) == 'e') {
    const char* digits = p + 1;
    if (digits < end_ && (*digits == '+' || *digits == '-')) ++digits;
    if (digits < end_ && hasClass(*digits, kDigit)) {
      isInteger = false;
      p = digits + 1;
      while (p < end_ && hasClass(*p, kDigit)) ++p;
    }
  }
  const std::string_view number = between(start, p);
  at_ = p;
  TokenType type = TokenType::Number;
  std::string_view unit;
  // The number's text is fixed above because consumeName moves at_ on past the unit. A unit may
  // start with "-" or an escape, so "10-x" has the unit "-x".
  if (startsIdentifier(at_)) {
    type = TokenType::Dimension;
    unit = consumeName();
  } else if (at_ < end_ && *at_ == '%') {
    type = TokenType::Percentage;
    ++at_;
  }
  fillToken(token, type, start, at_);
  token.isInteger = isInteger;
  token.value = number;
  token.unit = unit;
  token.number = numberValue(number, isInteger);
}

void Tokenizer::consumeIdentLike(Token& token) {
  const char* start = at_;
  const std::string_view name = consumeName();
  if (at_ == end_ || *at_ != '(') {
    fillToken(token, TokenType::Ident, start, at_);
    token.value = name;
    return;
  }
  ++at_;
  // The decoded name is compared, so "u\72l(" is taken for url( as well.
  if (name.size() == 3 && (name[0] | 0x20) == 'u' && (name[1] | 0x20) == 'r' && (name[2] | 0x20) == 'l') {
    const char* next = at_;
    while (next < end_ && hasClass(*next, kSpace)) ++next;
    // at_ moves over the white space for an unquoted address and stays right after the "(" for a
    // quoted one. A text that ends here gives a Url with an empty value.
    if (next == end_ || (*next != '"' && *next != '\'')) {
      at_ = next;
      consumeUrl(token, start);
      return;
    }
    // A quoted address: url( is a function like any other, its white space its first token.
  }
  fillToken(token, TokenType::Function, start, at_);
  token.value = name;
}

void Tokenizer::consumeString(Token& token) {
  const char* start = at_;
  const char quote = *at_++;
  const char* contentStart = at_;
  // The plain run: no quote, backslash, newline or zero byte.
  while (at_ < end_) {
    const char c = *at_;
    if (c == quote || c == '\\' || c == '\0' || hasClass(c, kNewline)) break;
    ++at_;
  }
  // A string still open at the end of the text is a String too; its source then has no closing
  // quote.
  if (at_ == end_ || *at_ == quote) {
    const std::string_view contents = between(contentStart, at_);
    if (at_ < end_) ++at_;
    fillToken(token, TokenType::String, start, at_);
    token.value = contents;
    return;
  }
  // The run read so far goes into scratch_ and the loop goes on from the byte that stopped it. If
  // that is a bare newline, the loop ends at once with a BadString, whose value is empty.
  scratch_.assign(contentStart, at_);
  while (at_ < end_) {
    const char c = *at_;
    if (c == quote) {
      ++at_;
      break;
    }
    if (hasClass(c, kNewline)) {
      // Left for the next token, which is white space.
      fillToken(token, TokenType::BadString, start, at_);
      return;
    }
    ++at_;
    if (c == '\0') {
      appendCodePoint(kReplacement, scratch_);
    } else if (c != '\\') {
      scratch_ += c;
    } else if (at_ == end_) {
      // A backslash at the end of the text adds nothing.
    } else if (hasClass(*at_, kNewline)) {
      // An escaped newline continues the string on the next line and adds nothing to it. CR LF has
      // to go as a pair, or the LF left over would end the string as bad.
      if (*at_ == '\r' && at_ + 1 < end_ && at_[1] == '\n') ++at_;
      ++at_;
    } else {
      decodeEscape(scratch_);
    }
  }
  fillToken(token, TokenType::String, start, at_);
  token.value = arena_->copy(scratch_);
}

// After "url(" and the white space that follows it.
void Tokenizer::consumeUrl(Token& token, const char* start) {
  // The content bounds serve an address with nothing to decode. They leave out the blanks before
  // the ")", so "url( a.png )" has the value "a.png" while its source runs from the name to the
  // ")".
  const char* contentStart = at_;
  const char* contentEnd = at_;
  bool decoded = false;
  while (true) {
    if (at_ == end_) {
      contentEnd = at_;
      break;
    }
    const char c = *at_;
    if (c == ')') {
      contentEnd = at_++;
      break;
    }
    if (hasClass(c, kSpace)) {
      contentEnd = at_;
      while (at_ < end_ && hasClass(*at_, kSpace)) ++at_;
      // White space may stand before the ")" or the end of the text. Anything else after it makes
      // the address bad, as in "url(a b)".
      if (at_ == end_) break;
      if (*at_ == ')') {
        ++at_;
        break;
      }
      consumeBadUrlRemnants();
      fillToken(token, TokenType::BadUrl, start, at_);
      return;
    }
    // An invalid escape is refused here, so a backslash that reaches the next test starts a valid
    // one.
    if (c == '"' || c == '\'' || c == '(' || hasClass(c, kNonPrintable) || (c == '\\' && !isValidEscape(at_))) {
      consumeBadUrlRemnants();
      fillToken(token, TokenType::BadUrl, start, at_);
      return;
    }
    if (c == '\\' || c == '\0') {
      // The first escape or zero byte copies what was read plainly before it; from then on each
      // character is appended as it is read.
      if (!decoded) scratch_.assign(contentStart, at_);
      decoded = true;
      ++at_;
      if (c == '\0') {
        appendCodePoint(kReplacement, scratch_);
      } else {
        decodeEscape(scratch_);
      }
      continue;
    }
    if (decoded) scratch_ += c;
    ++at_;
  }
  fillToken(token, TokenType::Url, start, at_);
  token.value = decoded ? arena_->copy(scratch_) : between(contentStart, contentEnd);
}

// Stops past the first unescaped ")" or at the end of the text. The step of two needs a byte after
// the backslash, or at_ would pass end_.
void Tokenizer::consumeBadUrlRemnants() {
  while (at_ < end_) {
    if (*at_ == ')') {
      ++at_;
      return;
    }
    // An escaped ")" does not end it.
    at_ += isValidEscape(at_) && at_ + 1 < end_ ? 2 : 1;
  }
}

void Tokenizer::skipComments() {
  while (end_ - at_ >= 2 && at_[0] == '/' && at_[1] == '*') {
    const std::size_t close = between(at_ + 2, end_).find("*/");
    at_ = close == std::string_view::npos ? end_ : at_ + 2 + close + 2;
  }
}

void Tokenizer::nextToken(Token& token) {
  // A "/" that opens no comment stays where it is and ends up as a Delim below.
  if (at_ < end_ && *at_ == '/') skipComments();
  const char* p = at_;
  const char* const end = end_;
  const char* start = p;
  if (p == end) {
    fillToken(token, TokenType::End, start, start);
    return;
  }
  const char c = *p;
  // next() reads these characters inline and does not come back here, so the call goes one level
  // deep.
  if (hasClass(c, kSpace) || kSingleTokens[static_cast<unsigned char>(c)] != TokenType::End) {
    // After a comment.
    next(token);
    return;
  }
  if (hasClass(c, kNameStart) || c == '\0') return consumeIdentLike(token);
  if (hasClass(c, kDigit)) return consumeNumeric(token);
  switch (c) {
    case '"':
    case '\'':
      return consumeString(token);
    case '#':
      if (at_ + 1 < end_ && (hasClass(at_[1], kName) || at_[1] == '\0' || isValidEscape(at_ + 1))) {
        ++at_;
        // Asked before consumeName moves at_ past the name. "#a1" is an id hash; "#1a" is a Hash
        // with isIdHash false.
        const bool isId = startsIdentifier(at_);
        const std::string_view name = consumeName();
        fillToken(token, TokenType::Hash, start, at_);
        token.value = name;
        token.isIdHash = isId;
        return;
      }
      break;
    case '+':
    case '.':
      if (startsNumber(at_)) return consumeNumeric(token);
      break;
    // The order matters: "-5" is a number, "-->" would otherwise pass as an identifier, and what
    // is left may be a name such as "-\61".
    case '-':
      if (startsNumber(at_)) return consumeNumeric(token);
      if (end_ - at_ >= 3 && at_[1] == '-' && at_[2] == '>') {
        at_ += 3;
        fillToken(token, TokenType::Cdc, start, at_);
        return;
      }
      if (startsIdentifier(at_)) return consumeIdentLike(token);
      break;
    case '<':
      if (end_ - at_ >= 4 && std::memcmp(at_, "<!--", 4) == 0) {
        at_ += 4;
        fillToken(token, TokenType::Cdo, start, at_);
        return;
      }
      break;
    case '@':
      if (startsIdentifier(at_ + 1)) {
        ++at_;
        const std::string_view name = consumeName();
        fillToken(token, TokenType::AtKeyword, start, at_);
        token.value = name;
        return;
      }
      break;
    case '\\':
      if (isValidEscape(at_)) return consumeIdentLike(token);
      break;
    default:
      break;
  }
  // Whatever matched nothing above goes out as one character, so each call before the end of the
  // text moves on.
  ++at_;
  fillToken(token, TokenType::Delim, start, at_);
  token.value = token.source;
}

}  // namespace orv::lowering
