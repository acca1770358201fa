#pragma once
// A text and the component values it parses to, which view it: one object, so that the text
// lives exactly as long as its values.
#include <string>
#include <vector>

#include "lowering/syntax/parser.h"

namespace orv::lowering {

struct ParsedText {
  std::string text;
  css::Arena arena;
  std::vector<ComponentValue> values;

  explicit ParsedText(std::string css) : text(std::move(css)) { parseComponentValues(text, arena, values); }
  ParsedText(const ParsedText&) = delete;
  ParsedText& operator=(const ParsedText&) = delete;

  ComponentRange all() const { return ComponentRange(values); }
};

}  // namespace orv::lowering
