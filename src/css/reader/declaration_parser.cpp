#include "css/reader/declaration_parser.h"

#include <algorithm>
#include <array>

#include "css/reader/char_class.h"
#include "css/reader/shorthand_expansion.h"

namespace orv::css {
namespace {

template <bool (*Predicate)(char)>
constexpr std::array<bool, 256> kTable = [] {
  std::array<bool, 256> table{};
  for (int byte = 0; byte < 256; ++byte) table[byte] = Predicate(static_cast<char>(byte));
  return table;
}();

template <bool (*Predicate)(char)>
bool In(char c) {
  return kTable<Predicate>[static_cast<unsigned char>(c)];
}

// Appends the characters of text that pass Keep, each maximal run at once.
template <bool (*Keep)(char)>
void AppendRun(std::string& out, std::string_view text, std::size_t& at) {
  const std::size_t start = at;
  while (at < text.size() && In<Keep>(text[at])) ++at;
  out.append(text.data() + start, at - start);
}

// The characters of text that pass Keep. Blanks around them are all most names drop, and
// then the text is its own result; otherwise the result is collected in scratch.
template <bool (*Keep)(char)>
std::string_view Kept(std::string_view text, std::string& scratch) {
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && text[first] == ' ') ++first;
  while (last > first && text[last - 1] == ' ') --last;
  std::size_t at = first;
  while (at < last && In<Keep>(text[at])) ++at;
  if (at == last) return text.substr(first, last - first);
  scratch.clear();
  for (at = 0; at < text.size(); ++at) AppendRun<Keep>(scratch, text, at);
  return scratch;
}

// The value characters of text, each white-space character as one blank except at the start.
// A value of value characters and blanks alone is its own result, less its leading blanks.
std::string_view KeptValue(std::string_view text, std::string& scratch) {
  std::size_t first = 0;
  while (first < text.size() && text[first] == ' ') ++first;
  std::size_t at = first;
  while (at < text.size() && (In<reader::IsValueChar>(text[at]) || text[at] == ' ')) ++at;
  if (at == text.size()) return text.substr(first);
  scratch.clear();
  for (at = 0; at < text.size(); ++at) {
    AppendRun<reader::IsValueChar>(scratch, text, at);
    if (at < text.size() && IsAsciiSpace(text[at]) && !scratch.empty()) scratch += ' ';
  }
  return scratch;
}

}  // namespace

bool DeclarationParser::ParseDeclarationBlock(std::string_view block, DeclarationList& into) {
  into.clear();
  if (block.empty()) return false;
  // A declaration runs to its ";" or to the end of the block; no quote protects a ";".
  for (std::size_t start = 0; start < block.size();) {
    const std::size_t semicolon = block.find(';', start);
    const std::size_t end = semicolon == std::string_view::npos ? block.size() : semicolon;
    if (const auto pair = readPair(block.substr(start, end - start)))
      ExpandDeclaration(into, pair->property, pair->value);
    start = end + 1;
  }
  return true;
}

std::optional<DeclarationParser::Pair> DeclarationParser::readPair(std::string_view text) {
  // Only the first ":" separates; later ones, like every character of no class, are dropped.
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::string_view name = Kept<reader::IsNameChar>(text.substr(0, colon), name_);
  if (name.empty()) return std::nullopt;
  // An unknown name drops the declaration whatever its value, so the value is not read.
  const std::optional<PropertyId> property = PropertyIdOf(name);
  if (!property) return std::nullopt;
  const std::string_view value = KeptValue(text.substr(colon + 1), value_);
  if (value.empty()) return std::nullopt;
  return Pair{*property, value};
}

}  // namespace orv::css
