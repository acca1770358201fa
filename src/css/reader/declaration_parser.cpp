#include "css/reader/declaration_parser.h"

#include "css/reader/char_class.h"
#include "css/reader/shorthand_expansion.h"

namespace orv::css {

using reader::IsNameChar;
using reader::IsValueChar;

std::unique_ptr<DeclarationList> DeclarationParser::parseBlock(std::string_view block) {
  if (block.empty()) return nullptr;
  auto declarations = std::make_unique<DeclarationList>();
  name_.clear();
  value_.clear();
  bool inValue = false;
  for (std::size_t i = 0; i < block.size(); ++i) {
    const char c = block[i];
    // Only the first ":" separates; later ones, like every character of no class, are dropped.
    if (c == ':') inValue = true;
    if (!inValue) {
      if (IsNameChar(c)) name_ += c;
    } else if (IsValueChar(c)) {
      value_ += c;
    } else if (IsAsciiSpace(c) && !value_.empty()) {
      value_ += ' ';
    }
    if (c == ';' || i + 1 == block.size()) {
      inValue = false;
      if (!name_.empty() && !value_.empty()) ExpandDeclaration(*declarations, name_, value_);
      name_.clear();
      value_.clear();
    }
  }
  return declarations;
}

}  // namespace orv::css
