#pragma once
// A declaration: a PropertyId with its value text, a plain record whose text lies in the
// style sheet's arena.
#include <span>
#include <string_view>
#include <vector>

#include "css/model/arena.h"
#include "css/model/vocabulary.h"

namespace orv::css {

class Declaration {
 public:
  Declaration(PropertyId property, std::string_view value, bool important = false)
      : value_(value), property_(property), important_(important) {}

  PropertyId propertyId() const { return property_; }
  std::string_view value() const { return value_; }
  // Written with the priority marker: a later declaration of the property without it does
  // not replace this one.
  bool important() const { return important_; }
  void markImportant() { important_ = true; }

 private:
  std::string_view value_;
  PropertyId property_;
  bool important_;
};
static_assert(sizeof(Declaration) <= 24, "the flag lies in what the value and the id leave free");

// The declarations of one block as they are read, their values kept in an arena. Cleared and
// refilled from block to block, so that reading allocates its room once.
class DeclarationList {
 public:
  explicit DeclarationList(Arena& arena) : arena_(&arena) {}

  // Adds the declaration with a copy of its value in the arena. The longhands of a shorthand
  // often follow one another with one value, which is then kept once.
  void push_back(const Declaration& declaration) {
    const bool sameValue = !items_.empty() && items_.back().value() == declaration.value();
    items_.emplace_back(declaration.propertyId(), sameValue ? items_.back().value() : arena_->copy(declaration.value()),
                        declaration.important());
  }
  void clear() { items_.clear(); }
  // Marks the declarations from this position on important: the longhands of an important
  // declaration are, whatever the expansion made of it.
  void markImportantFrom(std::size_t first) {
    for (std::size_t at = first; at < items_.size(); ++at) items_[at].markImportant();
  }

  std::span<const Declaration> items() const { return items_; }
  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  const Declaration& operator[](std::size_t at) const { return items_[at]; }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  Arena* arena_;
  std::vector<Declaration> items_;
};

// Borrowed declarations, as matchingDeclarations returns them.
using DeclarationRefs = std::vector<const Declaration*>;

}  // namespace orv::css
