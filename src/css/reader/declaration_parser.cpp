#include "css/reader/declaration_parser.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "css/reader/char_class.h"
#include "css/reader/shorthand_expansion.h"

namespace orv::css {
namespace {

// Every byte's classes in one table, so that one pass over a declaration decides each byte
// with a single load.
enum ByteClass : std::uint8_t { kName = 1, kValue = 2, kBlank = 4, kCapital = 8 };

constexpr std::array<std::uint8_t, 256> kClasses = [] {
  std::array<std::uint8_t, 256> classes{};
  for (int byte = 0; byte < 256; ++byte) {
    const char c = static_cast<char>(byte);
    classes[static_cast<std::size_t>(byte)] =
        static_cast<std::uint8_t>((reader::IsNameChar(c) ? kName : 0) | (reader::IsValueChar(c) ? kValue : 0) |
                                  (c == ' ' ? kBlank : 0) | (c >= 'A' && c <= 'Z' ? kCapital : 0));
  }
  return classes;
}();

std::uint8_t ClassOf(char c) { return kClasses[static_cast<unsigned char>(c)]; }

std::size_t SkipBlanks(std::string_view text, std::size_t at) {
  while (at < text.size() && text[at] == ' ') ++at;
  return at;
}

// Where the declaration that holds `at` ends: at its ";" or at the end of the block.
std::size_t EndOfDeclaration(std::string_view block, std::size_t at) {
  return std::min(block.find(';', at), block.size());
}

}  // namespace

bool DeclarationParser::ParseDeclarationBlock(std::string_view block, DeclarationList& into) {
  into.clear();
  if (block.empty()) return false;
  for (std::size_t at = 0; at < block.size();) at = readDeclaration(block, at, into);
  return true;
}

std::size_t DeclarationParser::readDeclaration(std::string_view block, std::size_t at, DeclarationList& into) {
  // A declaration runs to its ";" or to the end of the block; no quote protects a ";".
  if (const std::optional<PropertyId> property = readProperty(block, at)) {
    const std::string_view value = readValue(block, at);
    if (!value.empty()) ExpandDeclaration(into, *property, value);
  }
  return at + 1;
}

std::optional<PropertyId> DeclarationParser::readProperty(std::string_view block, std::size_t& at) {
  // Most names stand as they are between blanks, in lower case, and are looked up in place.
  const std::size_t start = SkipBlanks(block, at);
  std::uint8_t classes = 0;
  at = start;
  while (at < block.size() && (ClassOf(block[at]) & kName) != 0) classes |= ClassOf(block[at++]);
  std::string_view name = block.substr(start, at - start);
  at = SkipBlanks(block, at);
  if (at == block.size() || block[at] != ':') {
    // Only the first ":" separates; before it every character of no name class is dropped.
    name_.assign(name);
    for (; at < block.size() && block[at] != ':' && block[at] != ';'; ++at) {
      if ((ClassOf(block[at]) & kName) != 0) {
        name_ += block[at];
        classes |= ClassOf(block[at]);
      }
    }
    if (at == block.size() || block[at] == ';') return std::nullopt;
    name = name_;
  }
  ++at;
  const std::optional<PropertyId> property =
      (classes & kCapital) != 0 ? PropertyIdOf(name) : PropertyIdOfLowerCase(name);
  // An unknown name drops the declaration whatever its value, so the value is not read.
  if (!property) at = EndOfDeclaration(block, at);
  return property;
}

std::string_view DeclarationParser::readValue(std::string_view block, std::size_t& at) {
  // Most values hold value characters and blanks only and are their own text, less the
  // leading blanks; the rest is collected from the first byte that needs changing on.
  const std::size_t start = SkipBlanks(block, at);
  at = start;
  while (at < block.size() && (ClassOf(block[at]) & (kValue | kBlank)) != 0) ++at;
  if (at == block.size() || block[at] == ';') return block.substr(start, at - start);
  value_.assign(block.substr(start, at - start));
  while (at < block.size() && block[at] != ';') {
    // Here block[at] is dropped, or a white-space character that stands as one blank.
    if (IsAsciiSpace(block[at]) && !value_.empty()) value_ += ' ';
    std::size_t run = ++at;
    while (at < block.size() && (ClassOf(block[at]) & (kValue | kBlank)) != 0) ++at;
    if (value_.empty()) run = SkipBlanks(block.substr(0, at), run);
    value_.append(block.substr(run, at - run));
  }
  return value_;
}

}  // namespace orv::css
