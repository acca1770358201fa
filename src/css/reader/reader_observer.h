#pragma once
// What the reader met and made of it, told as it reads, for a host that explains a sheet to
// its user. The reader calls an observer only when one is given; without one it reads as it
// always does.
#include <cstddef>
#include <span>
#include <string_view>

#include "css/model/declaration.h"
#include "css/model/selector.h"

namespace orv::css {

class ReaderObserver {
 public:
  virtual ~ReaderObserver() = default;
  // Where a piece lies in the text read: from the end of the piece before it (blanks,
  // comments and what the reader drops in front of it included) to the end of its block.
  struct Extent {
    std::size_t begin, end;
  };
  // A block with a selector group in front, before its declarations: the group's text and
  // its selectors as the reader made them (the names of their styles), and the block's text
  // (comments and control characters removed).
  virtual void ruleBlock(std::string_view group, std::span<const Selector> selectors, std::string_view block,
                         Extent extent) = 0;
  // A declaration of that block, as written there: its property, kNoProperty where the name
  // is unknown or there is no ":", an empty value where there is none, and the declarations
  // it gave the rule after expansion and validation (none: all refused).
  virtual void declaration(std::string_view text, PropertyId property, std::string_view value,
                           std::span<const Declaration> added) = 0;
  // A block with no selector group in front (an at-rule's, or one after an empty selector
  // text), which the reader passes over unread: its text as far as the reader collected it
  // (nothing of an at-rule's, whose block it skips whole), and its extent.
  virtual void passedOverBlock(std::string_view block, Extent extent) = 0;
};

}  // namespace orv::css
