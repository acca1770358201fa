/*
 * Escapes text byte by byte for two contexts, HTML and CSS strings; UTF-8 sequences pass through
 * whole, because only ASCII bytes are ever replaced.
 */
#include "orvcss/html_text.h"

#include <cstdio>

namespace orvtool {

std::string htmlEscaped(std::string_view text, bool textOnly) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    if (textOnly && c != '&' && c != '<') {
      out.push_back(c);
      continue;
    }
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out.push_back(c);
    }
  }
  return out;
}

std::string cssStringLiteral(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    // Where char is signed, UTF-8 bytes from 0x80 up would be negative and pass for control
    // characters.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\' || byte < 0x20 || byte == 0x7F) {
      // A hexadecimal escape ends at the blank that follows it.
      char buffer[8];
      // A quote becomes \22 and a line feed \A, each with its blank; the longest escape takes five
      // of the eight bytes, zero included.
      std::snprintf(buffer, sizeof buffer, "\\%X ", static_cast<unsigned>(byte));
      out += buffer;
    } else {
      out.push_back(c);
    }
  }
  out += '"';
  return out;
}

}  // namespace orvtool
