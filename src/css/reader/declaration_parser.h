#pragma once
// A block's text to name and value pairs, each handed to the shorthand expansion.
#include <optional>
#include <string>
#include <string_view>

#include "css/model/declaration.h"

namespace orv::css {

// Keeps its buffers from block to block, so one parse allocates them once.
class DeclarationParser {
 public:
  // Fills `into` (emptied first) with the declarations that survived expansion and validation,
  // in order (possibly none), and returns true, or returns false for an empty block text.
  bool ParseDeclarationBlock(std::string_view block, DeclarationList& into);

 private:
  struct Pair {
    PropertyId property;
    std::string_view value;  // a view of the block's text, or of value_
  };
  // The property and the value of one declaration's text, when it has both.
  std::optional<Pair> readPair(std::string_view text);

  // Where a name or a value is collected when it is not a plain part of the text.
  std::string name_;
  std::string value_;
};

}  // namespace orv::css
