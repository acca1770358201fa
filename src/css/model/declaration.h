#pragma once
// A declaration: a PropertyId with its value text.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "css/model/cell_pool.h"
#include "css/model/vocabulary.h"

namespace orv::css {

// Declarations come from the cell pool: a style sheet holds many of them.
class Declaration : public cells::Pooled {
 public:
  Declaration(PropertyId property, std::string value) : property_(property), value_(std::move(value)) {}

  PropertyId propertyId() const { return property_; }
  const std::string& value() const { return value_; }

 private:
  PropertyId property_;
  std::string value_;
};

static_assert(sizeof(Declaration) <= cells::kCellBytes, "a declaration fits a cell of the pool");

using DeclarationList = std::vector<std::unique_ptr<Declaration>>;
// Borrowed declarations, as matchingDeclarations returns them.
using DeclarationRefs = std::vector<const Declaration*>;

}  // namespace orv::css
