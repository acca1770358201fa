#include "css/reader/declaration_parser.h"

#include <algorithm>
#include <array>
#include <iterator>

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
  auto declarations = std::make_unique<DeclarationList>();
  if (!ParseDeclarationBlock(block, *declarations)) return nullptr;
  return declarations;
}

bool DeclarationParser::ParseDeclarationBlock(std::string_view block, DeclarationList& into) {
  into.clear();
  if (block.empty()) return false;
  collected_.clear();
  // A declaration runs to its ";" or to the end of the block; no quote protects a ";".
  for (std::size_t start = 0; start < block.size();) {
    const std::size_t semicolon = block.find(';', start);
    const std::size_t end = semicolon == std::string_view::npos ? block.size() : semicolon;
    if (const auto property = readPair(block.substr(start, end - start)))
      ExpandDeclaration(collected_, *property, value_);
    start = end + 1;
  }
  into.reserve(collected_.size());
  std::move(collected_.begin(), collected_.end(), std::back_inserter(into));
  collected_.clear();
  return true;
}

std::optional<PropertyId> DeclarationParser::readPair(std::string_view text) {
  name_.clear();
  value_.clear();
  // Only the first ":" separates; later ones, like every character of no class, are dropped.
  const std::size_t colon = text.find(':');
  const std::string_view name = text.substr(0, colon);
  for (std::size_t at = 0; at < name.size(); ++at) {
    AppendRun<reader::IsNameChar>(name_, name, at);
  }
  if (colon == std::string_view::npos || name_.empty()) return std::nullopt;
  // An unknown name drops the declaration whatever its value, so the value is not read.
  const std::optional<PropertyId> property = PropertyIdOf(name_);
  if (!property) return std::nullopt;
  const std::string_view value = text.substr(colon + 1);
  for (std::size_t at = 0; at < value.size(); ++at) {
    AppendRun<reader::IsValueChar>(value_, value, at);
    // Each white-space character is one blank, except at the start of the value.
    if (at < value.size() && IsAsciiSpace(value[at]) && !value_.empty()) value_ += ' ';
  }
  if (value_.empty()) return std::nullopt;
  return property;
}

}  // namespace orv::css
