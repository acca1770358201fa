#pragma once
// A block's text to name and value pairs, each handed to the shorthand expansion.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "css/model/declaration.h"

namespace orv::css {

// Keeps its buffers from block to block, so one parse allocates them once.
class DeclarationParser {
 public:
  // None for an empty block text; otherwise the declarations that survived expansion and
  // validation, in order (possibly none).
  std::unique_ptr<DeclarationList> ParseDeclarationBlock(std::string_view block);
  // Fills `into` (emptied first) and returns true, or returns false for an empty block text.
  bool ParseDeclarationBlock(std::string_view block, DeclarationList& into);

 private:
  // Collects the name of one declaration's text into name_ and, when it names a property, the
  // value into value_. The property when both are there, none otherwise.
  std::optional<PropertyId> readPair(std::string_view text);

  std::string name_;
  std::string value_;
  // The block's declarations as they are added, moved at the end into a list of their number.
  DeclarationList collected_;
};

}  // namespace orv::css
