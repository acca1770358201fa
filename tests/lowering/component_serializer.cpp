/*
 * Turns tokens and component values back into CSS text by appending to a string the caller owns.
 * Single tokens go through appendToken, which picks the escaping by token type. A whole range goes
 * through serialize, which walks the flat array once, keeps a stack of the blocks still open, and
 * remembers the kind of the last token written. That kind decides whether an empty comment must
 * part two neighbours, while sequences such as "-->" are found afterwards by looking at the text
 * around the boundary.
 */
#include "lowering/component_serializer.h"

#include <vector>

#include "lowering/syntax/char_classes.h"

namespace orv::lowering {

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

// The blank ends the escape, so a hex digit that follows is not read as part of it: '1' before "a"
// gives "\31 a". Values under 16 get one digit, as 0x0A gives "\a ".
void appendHexEscape(unsigned char c, std::string& out) {
  out += '\\';
  if (c >= 16) out += kHexDigits[c >> 4];
  out += kHexDigits[c & 15];
  out += ' ';
}

// U+FFFD in UTF-8. CSS reads a NUL as this character, and an escape for code point zero also
// yields it, so NUL is replaced rather than escaped.
constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";

// NUL is left out because it needs the replacement character; callers test for it first.
bool isControl(unsigned char c) { return (c >= 1 && c <= 0x1F) || c == 0x7F; }

// A name's characters: those that may stand in a name as they are, the rest escaped. The
// first characters of an identifier have rules of their own, which the caller applies.
void appendNameCharacter(char c, std::string& out) {
  const auto byte = static_cast<unsigned char>(c);
  if (c == '\0') {
    out += kReplacementUtf8;
  } else if (isControl(byte)) {
    appendHexEscape(byte, out);
  } else if (hasClass(c, kName)) {
    out += c;
  } else {
    // A backslash before a newline is no escape in a name, but a newline is a control and has
    // already gone out in hex.
    out += '\\';
    out += c;
  }
}

void appendName(std::string_view name, std::string& out) {
  for (const char c : name) appendNameCharacter(c, out);
}

// The token kinds that the pairs of needing a comment between them name.
enum class Kind : std::uint8_t {
  Other,
  Ident,
  Function,
  Url,
  Minus,
  Number,
  Percentage,
  Dimension,
  Cdc,
  LeftParen,
  AtKeywordOrHash,
  HashDelim,
  At,
  DotOrPlus,
  Slash,
  Star,
  PercentDelim,
  Whitespace,
  BadString
};

// Token types that cannot merge with a neighbour, such as strings and closing brackets, fall to
// Other. A delim is told apart by its first byte, and one with an empty value becomes Other too.
Kind kindOf(const Token& token) {
  switch (token.type) {
    case TokenType::Ident:
      return Kind::Ident;
    case TokenType::Function:
      return Kind::Function;
    case TokenType::Url:
    case TokenType::BadUrl:
      return Kind::Url;
    case TokenType::Number:
      return Kind::Number;
    case TokenType::Percentage:
      return Kind::Percentage;
    case TokenType::Dimension:
      return Kind::Dimension;
    case TokenType::Cdc:
      return Kind::Cdc;
    case TokenType::LeftParen:
      return Kind::LeftParen;
    case TokenType::AtKeyword:
    case TokenType::Hash:
      return Kind::AtKeywordOrHash;
    case TokenType::Whitespace:
      return Kind::Whitespace;
    case TokenType::BadString:
      return Kind::BadString;
    case TokenType::Delim:
      switch (token.value.empty() ? '\0' : token.value[0]) {
        case '-':
          return Kind::Minus;
        case '#':
          return Kind::HashDelim;
        case '@':
          return Kind::At;
        case '.':
        case '+':
          return Kind::DotOrPlus;
        case '/':
          return Kind::Slash;
        case '*':
          return Kind::Star;
        case '%':
          return Kind::PercentDelim;
        default:
          return Kind::Other;
      }
    default:
      return Kind::Other;
  }
}

// Whether the two would read as one token, or as others, written side by side.
bool needsComment(Kind before, Kind after) {
  // What can continue a name: "a" followed by the number "1" would read back as the single name
  // "a1". Cdc is not in the set, since not each case below that uses the set needs it.
  const bool identLike = after == Kind::Ident || after == Kind::Function || after == Kind::Url ||
                         after == Kind::Minus || after == Kind::Number || after == Kind::Percentage ||
                         after == Kind::Dimension;
  switch (before) {
    case Kind::Ident:
      // An identifier directly before "(" would turn into a function token, which cannot happen to
      // a hash or a dimension.
      return identLike || after == Kind::Cdc || after == Kind::LeftParen;
    case Kind::AtKeywordOrHash:
    case Kind::Dimension:
      return identLike || after == Kind::Cdc;
    case Kind::HashDelim:
      return identLike;
    case Kind::Minus:
      return identLike;
    case Kind::Number:
      return identLike || after == Kind::PercentDelim;
    case Kind::At:
      return after == Kind::Ident || after == Kind::Function || after == Kind::Url || after == Kind::Minus;
    case Kind::DotOrPlus:
      return after == Kind::Number || after == Kind::Percentage || after == Kind::Dimension;
    case Kind::Slash:
      return after == Kind::Star;
    default:
      return false;
  }
}

// The address is written without quotes, so blanks, quotes and parentheses inside it would end or
// spoil the token: "a b" becomes url(a\20 b).
void appendUrl(std::string_view address, std::string& out) {
  out += "url(";
  for (const char c : address) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\0') {
      out += kReplacementUtf8;
    } else if (isControl(byte) || hasClass(c, kSpace)) {
      appendHexEscape(byte, out);
    } else if (c == ')' || c == '(' || c == '"' || c == '\'' || c == '\\') {
      out += '\\';
      out += c;
    } else {
      out += c;
    }
  }
  out += ')';
}

// A unit that would read as an exponent ("e3", "e-3") after the number starts escaped.
void appendUnit(std::string_view unit, std::string& out) {
  // Or-ing with 0x20 folds "E" to "e". For the number 1 with unit "e3" the result is "1\65 3";
  // plain "1e3" would read back as a number. The rest needs no identifier start rules, as the
  // escape already begins the name.
  const bool looksLikeExponent = unit.size() >= 2 && (unit[0] | 0x20) == 'e' &&
                                 (hasClass(unit[1], kDigit) || ((unit[1] == '-' || unit[1] == '+') &&
                                                                unit.size() >= 3 && hasClass(unit[2], kDigit)));
  if (looksLikeExponent) {
    appendHexEscape(static_cast<unsigned char>(unit[0]), out);
    appendName(unit.substr(1), out);
  } else {
    serializeIdentifier(unit, out);
  }
}

void appendToken(const Token& token, std::string& out) {
  switch (token.type) {
    case TokenType::Ident:
      serializeIdentifier(token.value, out);
      break;
    case TokenType::Function:
      serializeIdentifier(token.value, out);
      out += '(';
      break;
    case TokenType::AtKeyword:
      out += '@';
      serializeIdentifier(token.value, out);
      break;
    case TokenType::Hash:
      out += '#';
      // An id hash must read back as an identifier, so a leading digit is escaped; another hash
      // may begin with one, and "#1a" stays as it is.
      if (token.isIdHash) {
        serializeIdentifier(token.value, out);
      } else {
        appendName(token.value, out);
      }
      break;
    case TokenType::String:
      serializeString(token.value, out);
      break;
    case TokenType::Url:
      appendUrl(token.value, out);
      break;
    case TokenType::Number:
      out += token.value;
      break;
    case TokenType::Percentage:
      out += token.value;
      out += '%';
      break;
    case TokenType::Dimension:
      out += token.value;
      appendUnit(token.unit, out);
      break;
    case TokenType::Whitespace:
      out += ' ';
      break;
    case TokenType::Delim:
      out += token.source;
      // A backslash is a delim only before a newline; a blank after it would make an escape.
      if (token.source == "\\") out += '\n';
      break;
    default:
      // Punctuation, brackets, and the bad tokens as they were written.
      out += token.source;
      break;
  }
}

// The default serves both a plain parenthesis and a function, whose opening "(" is part of its
// token.
char closingCharacter(const Token& opening) {
  switch (opening.type) {
    case TokenType::LeftBrace:
      return '}';
    case TokenType::LeftBracket:
      return ']';
    default:
      return ')';
  }
}

// Whether "<!--" or "-->" now spans the boundary between two tokens (as "--" and ">" do):
// side by side they would read as one of those tokens.
bool formsHtmlComment(std::string_view text, std::size_t boundary) {
  for (const std::string_view marker : {std::string_view("<!--"), std::string_view("-->")}) {
    // The earliest start from which a marker can still reach past the boundary. With "--" before
    // and ">" after, the boundary is 2, the search for "-->" starts at 0 and matches there. Starts
    // at or after the boundary are not tried, since they lie wholly in the new token.
    const std::size_t from = boundary >= marker.size() - 1 ? boundary - (marker.size() - 1) : 0;
    for (std::size_t at = from; at < boundary && at + marker.size() <= text.size(); ++at)
      if (text.substr(at, marker.size()) == marker) return true;
  }
  return false;
}

}  // namespace

void serializeIdentifier(std::string_view name, std::string& out) {
  if (name.empty()) return;
  // A lone hyphen would read back as a delim, not as a name. Handling it here also ensures that
  // name[from] below exists after a leading hyphen.
  if (name == "-") {
    out += "\\-";
    return;
  }
  std::size_t from = 0;
  if (name[0] == '-') {
    out += '-';
    from = 1;
  }
  // A digit at the start, or right after a leading hyphen, would begin a number. "-1a" comes out
  // as "-\31 a"; later digits need no escape.
  if (hasClass(name[from], kDigit)) {
    appendHexEscape(static_cast<unsigned char>(name[from]), out);
    ++from;
  }
  appendName(name.substr(from), out);
}

void serializeString(std::string_view text, std::string& out) {
  out += '"';
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\0') {
      out += kReplacementUtf8;
    } else if (isControl(byte)) {
      // A raw newline would end the string as a bad one, so it is written as "\a ".
      appendHexEscape(byte, out);
    } else if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else {
      out += c;
    }
  }
  out += '"';
}

void serializeToken(const Token& token, std::string& out) { appendToken(token, out); }

void serialize(ComponentRange values, std::string& out) {
  struct Open {
    // One past the block's last descendant, in the same flat array.
    const ComponentValue* end;
    char closing;
    bool unclosed;
  };
  std::vector<Open> open;
  // Starting as Whitespace keeps the first token from getting a comment before it.
  Kind previous = Kind::Whitespace;
  const auto write = [&](const Token& token) {
    const Kind kind = kindOf(token);
    if (needsComment(previous, kind)) out += "/**/";
    if (previous == Kind::BadString && kind == Kind::Whitespace) {
      // The newline that broke the string, which a blank would mend.
      out += '\n';
    } else {
      // Taken after any comment added above, so that the boundary is where this token's own text
      // begins.
      const std::size_t boundary = out.size();
      appendToken(token, out);
      if (formsHtmlComment(out, boundary)) out.insert(boundary, "/**/");
    }
    previous = kind;
  };
  // Blocks may end at the same place, as both do in "((a))", so this pops until the top ends
  // elsewhere, innermost first. A block the source left unclosed gets no closing character, and
  // the previous kind then stays that of its last token.
  const auto closeUpTo = [&](const ComponentValue* at) {
    while (!open.empty() && open.back().end == at) {
      if (!open.back().unclosed) {
        out += open.back().closing;
        previous = Kind::Other;
      }
      open.pop_back();
    }
  };
  for (const ComponentValue* at = values.first(); at != values.last(); ++at) {
    // Closing comes before writing, so that a block's bracket precedes its next sibling. In "(a)b"
    // the parenthesis has size 2, counting itself, and its ")" is written when the walk reaches
    // "b".
    closeUpTo(at);
    write(at->token);
    if (at->kind != ComponentKind::Preserved)
      open.push_back({at + at->size, closingCharacter(at->token), at->unclosed});
  }
  // The loop stops before visiting the end, where the blocks that run to the end of the range
  // still wait to be closed.
  closeUpTo(values.last());
}

}  // namespace orv::lowering
