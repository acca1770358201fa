#include "css/reader/declaration_parser.h"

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

}  // namespace

std::unique_ptr<DeclarationList> DeclarationParser::ParseDeclarationBlock(std::string_view block) {
  if (block.empty()) return nullptr;
  auto declarations = std::make_unique<DeclarationList>();
  // A declaration runs to its ";" or to the end of the block; no quote protects a ";".
  for (std::size_t start = 0; start < block.size();) {
    const std::size_t semicolon = block.find(';', start);
    const std::size_t end = semicolon == std::string_view::npos ? block.size() : semicolon;
    readPair(block.substr(start, end - start));
    if (!name_.empty() && !value_.empty()) ExpandDeclaration(*declarations, name_, value_);
    start = end + 1;
  }
  return declarations;
}

void DeclarationParser::readPair(std::string_view text) {
  name_.clear();
  value_.clear();
  // Only the first ":" separates; later ones, like every character of no class, are dropped.
  const std::size_t colon = text.find(':');
  const std::string_view name = text.substr(0, colon);
  for (std::size_t at = 0; at < name.size(); ++at) {
    AppendRun<reader::IsNameChar>(name_, name, at);
  }
  if (colon == std::string_view::npos) return;
  const std::string_view value = text.substr(colon + 1);
  for (std::size_t at = 0; at < value.size(); ++at) {
    AppendRun<reader::IsValueChar>(value_, value, at);
    // Each white-space character is one blank, except at the start of the value.
    if (at < value.size() && IsAsciiSpace(value[at]) && !value_.empty()) value_ += ' ';
  }
}

}  // namespace orv::css
