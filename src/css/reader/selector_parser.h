#pragma once
// Selector texts to selectors: split a group at commas, compact each part, classify it.
#include <string_view>

#include "css/model/arena.h"
#include "css/model/selector.h"

namespace orv::css {

class SelectorParser {
 public:
  // The selectors' texts are kept in the arena.
  explicit SelectorParser(Arena& arena) : arena_(arena) {}

  // Fills `into` (emptied first) and returns true, or returns false for an empty group text;
  // a text of commas only gives an empty list. A comma inside square brackets, parentheses
  // (nested ones counted) or a quoted string (where a backslash takes the next character,
  // control characters aside, with it) is part of its selector, and a bracket, parenthesis or
  // string never closed keeps the rest of the group in one selector. Each part
  // loses its control characters and is compacted: trimmed, each run of white space cut to its
  // first character, no white space around ">" and "+"; a part of one character stays as it
  // is, and a part of control characters only gives no selector.
  bool ParseSelectorGroup(std::string_view group, SelectorList& into);

 private:
  Arena& arena_;
};

}  // namespace orv::css
