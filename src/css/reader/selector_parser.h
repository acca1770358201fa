#pragma once
// Selector texts to selectors: split a group at commas, compact each part, classify it.
#include <string>
#include <string_view>

#include "css/model/arena.h"
#include "css/model/selector.h"

namespace orv::css {

// Keeps its buffer from group to group, so one parse allocates it once.
class SelectorParser {
 public:
  // The selectors' texts are kept in the arena.
  explicit SelectorParser(Arena& arena) : arena_(arena) {}

  // Fills `into` (emptied first) and returns true, or returns false for an empty group text;
  // a text of commas only gives an empty list.
  bool ParseSelectorGroup(std::string_view group, SelectorList& into);

 private:
  Arena& arena_;
  std::string part_;
};

// Trims, collapses each run of white space to its first character and removes the white space
// around ">" and "+". Texts shorter than two characters stay as they are.
void NormaliseSelector(std::string& text);

}  // namespace orv::css
