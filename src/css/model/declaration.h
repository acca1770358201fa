#pragma once
// A declaration: a PropertyId with its value text.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "css/model/vocabulary.h"

namespace orv::css {

class Declaration {
 public:
  Declaration(PropertyId property, std::string value) : property_(property), value_(std::move(value)) {}
  virtual ~Declaration() = default;

  virtual bool equals(const Declaration& other) const;
  // Case-insensitive for ASCII letters.
  virtual bool valueIs(std::string_view text) const;

  PropertyId propertyId() const { return property_; }
  const std::string& value() const { return value_; }

 private:
  PropertyId property_;
  std::string value_;
};

// Marks the colour properties; adds nothing.
class ColorDecl : public Declaration {
 public:
  using Declaration::Declaration;
};

// Marks "display"; adds nothing.
class DisplayDecl : public Declaration {
 public:
  using Declaration::Declaration;
};

using DeclarationList = std::vector<std::unique_ptr<Declaration>>;
// Borrowed declarations, as matchingDeclarations returns them.
using DeclarationRefs = std::vector<const Declaration*>;

}  // namespace orv::css
