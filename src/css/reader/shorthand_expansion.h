#pragma once
// The door through which every parsed declaration enters a rule: shorthand properties are
// split into longhand declarations, everything else passes unchanged; all of it through
// AddDeclaration, which keeps only what validation accepts.
#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <string_view>

#include "css/model/declaration.h"
#include "css/model/vocabulary.h"

namespace orv::css {

// The caller hands a property and a non-empty value without leading white space, every
// white-space character already turned into a blank; trailing blanks are allowed.
void ExpandDeclaration(DeclarationList& declarations, PropertyId property, std::string_view value);

// The words of a value, as views into it, read one at a time without a list: split at blanks
// as if one blank followed the value, the white space after each blank skipped.
class BlankWords {
 public:
  class iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using pointer = const std::string_view*;
    using reference = std::string_view;

    iterator() = default;
    iterator(std::string_view value, std::size_t pos) : value_(value), pos_(pos) { findBlank(); }
    std::string_view operator*() const { return value_.substr(pos_, blank_ - pos_); }
    iterator& operator++();
    iterator operator++(int) {
      iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const iterator& other) const { return pos_ == other.pos_; }

   private:
    void findBlank() { blank_ = pos_ <= value_.size() ? std::min(value_.find(' ', pos_), value_.size()) : pos_; }

    std::string_view value_;
    std::size_t pos_ = 0;
    std::size_t blank_ = 0;
  };

  explicit BlankWords(std::string_view value) : value_(value) {}
  iterator begin() const { return {value_, 0}; }
  // One past the imagined final blank.
  iterator end() const { return {value_, value_.size() + 1}; }

 private:
  std::string_view value_;
};

BlankWords splitAtBlanks(std::string_view value);
// splitAtBlanks after removing outer quotes (any pair of ' and ").
BlankWords TokenizeShorthand(std::string_view value);

enum Side : std::size_t { kTop = 0, kRight = 1, kBottom = 2, kLeft = 3 };
// Longhands in the order top, right, bottom, left.
using SideProperties = std::array<PropertyId, 4>;
inline constexpr SideProperties kBorderWidthProperties{prop::kBorderTopWidth, prop::kBorderRightWidth,
                                                       prop::kBorderBottomWidth, prop::kBorderLeftWidth};
inline constexpr SideProperties kBorderStyleProperties{prop::kBorderTopStyle, prop::kBorderRightStyle,
                                                       prop::kBorderBottomStyle, prop::kBorderLeftStyle};
inline constexpr SideProperties kBorderColorProperties{prop::kBorderTopColor, prop::kBorderRightColor,
                                                       prop::kBorderBottomColor, prop::kBorderLeftColor};
inline constexpr SideProperties kMarginProperties{prop::kMarginTop, prop::kMarginRight, prop::kMarginBottom,
                                                  prop::kMarginLeft};
inline constexpr SideProperties kPaddingProperties{prop::kPaddingTop, prop::kPaddingRight, prop::kPaddingBottom,
                                                   prop::kPaddingLeft};

// The first four words meant for the sides, and how many were offered in all.
struct SideWords {
  std::array<std::string_view, 4> first;
  std::size_t count = 0;

  void add(std::string_view word) {
    if (count < first.size()) first[count] = word;
    ++count;
  }
};

// Distributes one to four words over the four sides, each added in the fixed order of its word
// count; no words or more than four give nothing.
void addSides(DeclarationList& declarations, const SideProperties& properties, const SideWords& words);
// addSides for words the properties are known to accept, which are then not validated again.
void addAcceptedSides(DeclarationList& declarations, const SideProperties& properties, const SideWords& words);

void ExpandSides(DeclarationList& declarations, std::string_view value, const SideProperties& properties);
void ExpandBorder(DeclarationList& declarations, std::string_view value);
void ExpandBorderSide(DeclarationList& declarations, Side side, std::string_view value);
void ExpandBackground(DeclarationList& declarations, std::string_view value);
void ExpandFont(DeclarationList& declarations, std::string_view value);
// Keeps only the first family of a list.
void ExpandFontFamily(DeclarationList& declarations, std::string_view value);
void ExpandListStyle(DeclarationList& declarations, std::string_view value);
void ExpandTextDecoration(DeclarationList& declarations, std::string_view value);

// One of the ten border style keywords, ignoring case.
bool IsBorderStyle(std::string_view text);

}  // namespace orv::css
