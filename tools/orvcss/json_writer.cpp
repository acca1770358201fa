/*
 * Builds JSON text in one growing string, placing commas, line breaks and indentation from a stack
 * that holds one flag for each open array or object. A value first goes through beforeValue: after
 * a key it stays on the key's line, in an array it gets its separator, and at the outermost level
 * it gets nothing. Each open needs its close, and inside an object a key must precede each value.
 * Strings are copied in runs, broken only where a byte must be escaped or replaced.
 */
#include "orvcss/json_writer.h"

#include <charconv>

namespace orvtool {
namespace {

// The length of the well-formed UTF-8 sequence at the start of text, or 0.
std::size_t utf8Length(std::string_view text) {
  // The text must hold at least one byte.
  const auto lead = static_cast<unsigned char>(text[0]);
  // 0x80 to 0xBF only continue a character, and 0xC0 and 0xC1 could only begin overlong forms, so
  // none of them may lead.
  const std::size_t length = lead < 0x80   ? 1
                             : lead < 0xC2 ? 0
                             : lead < 0xE0 ? 2
                             : lead < 0xF0 ? 3
                             : lead < 0xF5 ? 4
                                           : 0;
  if (length == 0 || text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 0;
  }
  const auto second = static_cast<unsigned char>(text.size() > 1 ? text[1] : 0);
  // For these four leads the range of the second byte is narrower: ED A0 80 has the right shape
  // but would be the surrogate U+D800.
  if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) || (lead == 0xF0 && second < 0x90) ||
      (lead == 0xF4 && second > 0x8F)) {
    return 0;  // overlong, a surrogate, or beyond U+10FFFF
  }
  return length;
}

}  // namespace

void JsonWriter::indent(std::size_t depth) {
  out_ += '\n';
  out_.append(2 * depth, ' ');
}

void JsonWriter::beforeValue() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (hasMembers_.empty()) return;
  if (hasMembers_.back()) out_ += ',';
  hasMembers_.back() = true;
  indent(hasMembers_.size());
}

void JsonWriter::key(std::string_view name) {
  // Needs an open object, as back() must not be called on an empty stack.
  if (hasMembers_.back()) out_ += ',';
  hasMembers_.back() = true;
  indent(hasMembers_.size());
  appendString(name);
  out_ += ": ";
  afterKey_ = true;
}

void JsonWriter::open(char bracket) {
  beforeValue();
  out_ += bracket;
  hasMembers_.push_back(false);
}

void JsonWriter::close(char bracket) {
  // Read before the pop, since the bracket goes on its own line, at the parent's depth, only if
  // something was written inside.
  const bool any = hasMembers_.back();
  hasMembers_.pop_back();
  if (any) indent(hasMembers_.size());
  out_ += bracket;
}

void JsonWriter::value(std::string_view text) {
  beforeValue();
  appendString(text);
}

void JsonWriter::value(bool flag) {
  beforeValue();
  out_ += flag ? "true" : "false";
}

void JsonWriter::signedValue(std::int64_t number) {
  beforeValue();
  // The longest 64-bit number takes 20 characters, with its sign if it has one, so to_chars cannot
  // run out of room.
  char digits[24];
  out_.append(digits, std::to_chars(digits, digits + sizeof digits, number).ptr);
}

void JsonWriter::unsignedValue(std::uint64_t number) {
  beforeValue();
  char digits[24];
  out_.append(digits, std::to_chars(digits, digits + sizeof digits, number).ptr);
}

void JsonWriter::appendString(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out_ += '"';
  std::size_t plain = 0;  // the start of the run of bytes written as they are
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c != '"' && c != '\\' && c < 0x80) {
      ++i;
      continue;
    }
    const std::size_t length = c >= 0x80 ? utf8Length(text.substr(i)) : 1;
    if (c >= 0x80 && length != 0) {
      i += length;
      continue;
    }
    // Writes out the run before the byte that needs replacing.
    out_.append(text, plain, i - plain);
    switch (c) {
      case '"':
        out_ += "\\\"";
        break;
      case '\\':
        out_ += "\\\\";
        break;
      case '\b':
        out_ += "\\b";
        break;
      case '\f':
        out_ += "\\f";
        break;
      case '\n':
        out_ += "\\n";
        break;
      case '\r':
        out_ += "\\r";
        break;
      case '\t':
        out_ += "\\t";
        break;
      default:
        if (c < 0x20) {
          out_ += "\\u00";
          out_ += kHex[c >> 4];
          out_ += kHex[c & 0xF];
        } else {
          // One mark for each bad byte, as only one byte is skipped: a cut-off E2 82 at the end
          // gives two.
          out_ += "\xEF\xBF\xBD";
        }
    }
    plain = ++i;
  }
  out_.append(text, plain, text.size() - plain);
  out_ += '"';
}

std::string JsonWriter::take() {
  std::string text;
  // Only the text is handed over; the nesting state stays, so writing can go on in the middle of
  // an array.
  text.swap(out_);
  return text;
}

}  // namespace orvtool
