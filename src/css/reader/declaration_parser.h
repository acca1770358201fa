#pragma once
// A block's text to name and value pairs, each handed to the shorthand expansion.
#include <memory>
#include <string>
#include <string_view>

#include "css/model/declaration.h"

namespace orv::css {

// Keeps its name and value buffers from block to block, so one parse allocates them once.
class DeclarationParser {
 public:
  // None for an empty block text; otherwise the declarations that survived expansion and
  // validation, in order (possibly none).
  std::unique_ptr<DeclarationList> ParseDeclarationBlock(std::string_view block);

 private:
  // Collects the name and the value of one declaration's text into name_ and value_.
  void readPair(std::string_view text);

  std::string name_;
  std::string value_;
};

}  // namespace orv::css
