#include "lowering/syntax/block_scan.h"

#include <array>
#include <vector>

#include "lowering/syntax/char_classes.h"

namespace orv::lowering {
namespace {

// Past the string whose quote is at text[at], as the tokenizer reads it: it ends at its quote,
// before an unescaped newline (a bad string) or at the end; an escape is a backslash and one
// character, up to six hex digits and one blank, or a newline (CR LF one) that continues it.
std::size_t stringEnd(std::string_view text, std::size_t at) {
  const char quote = text[at++];
  while (at < text.size()) {
    const char c = text[at];
    if (c == quote) return at + 1;
    if (hasClass(c, kNewline)) return at;
    ++at;
    if (c != '\\' || at == text.size()) continue;
    const auto skipBlank = [&] {
      if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ++at;
      ++at;
    };
    if (hasClass(text[at], kNewline)) {
      skipBlank();
    } else if (hasClass(text[at], kHex)) {
      for (int digits = 0; digits < 6 && at < text.size() && hasClass(text[at], kHex); ++digits) ++at;
      if (at < text.size() && hasClass(text[at], kSpace)) skipBlank();
    } else {
      ++at;
    }
  }
  return at;
}

// The bytes the scan looks at; it passes over runs of the others, four at a time while four
// are left.
constexpr std::array<bool, 256> makeStops() {
  std::array<bool, 256> stops{};
  for (const char c : std::string_view("\"'/\\()[]{}")) stops[static_cast<unsigned char>(c)] = true;
  return stops;
}
constexpr std::array<bool, 256> kStops = makeStops();

bool isStop(char c) { return kStops[static_cast<unsigned char>(c)]; }

// Whether the "(" at text[at] ends "url(". Its three bytes lie in the block, outside strings and
// comments, as the "(" does: no string or comment ends in "l", and the block's "{" is no letter.
bool endsUrl(std::string_view text, std::size_t at) {
  return at >= 3 && (text[at - 3] | 0x20) == 'u' && (text[at - 2] | 0x20) == 'r' && (text[at - 1] | 0x20) == 'l';
}

}  // namespace

std::optional<BlockExtent> scanBlock(std::string_view text, std::size_t opening) {
  std::vector<char> closers{'}'};  // what closes each bracket open, the innermost last
  std::size_t at = opening + 1;
  while (at < text.size()) {
    while (text.size() - at >= 4 &&
           !(isStop(text[at]) || isStop(text[at + 1]) || isStop(text[at + 2]) || isStop(text[at + 3])))
      at += 4;
    if (at == text.size()) break;
    const char c = text[at];
    if (!isStop(c)) {
      ++at;
      continue;
    }
    switch (c) {
      case '"':
      case '\'':
        at = stringEnd(text, at);
        continue;
      case '/':
        if (at + 1 < text.size() && text[at + 1] == '*') {
          const std::size_t close = text.find("*/", at + 2);
          at = close == std::string_view::npos ? text.size() : close + 2;
          continue;
        }
        break;
      case '\\':
        return std::nullopt;
      case '(':
        if (endsUrl(text, at)) return std::nullopt;
        closers.push_back(')');
        break;
      case '[':
        closers.push_back(']');
        break;
      case '{':
        closers.push_back('}');
        break;
      case ')':
      case ']':
      case '}':
        // A closing bracket of another kind than the innermost is a token of its own.
        if (c == closers.back()) {
          closers.pop_back();
          if (closers.empty()) return BlockExtent{at + 1, true};
        }
        break;
      default:  // untestable: only a stop byte comes here, and every stop has its case
        break;
    }
    ++at;
  }
  return BlockExtent{text.size(), false};
}

}  // namespace orv::lowering
