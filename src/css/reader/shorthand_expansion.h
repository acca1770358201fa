#pragma once
// The door through which every parsed declaration enters a rule: shorthand properties are
// split into longhand declarations, everything else passes unchanged; all of it through
// AddDeclaration, which keeps only what validation accepts.
#include <array>
#include <string_view>
#include <vector>

#include "css/model/declaration.h"
#include "css/model/vocabulary.h"

namespace orv::css {

// The caller hands a property and a non-empty value without leading white space, every
// white-space character already turned into a blank; trailing blanks are allowed.
void ExpandDeclaration(DeclarationList& declarations, PropertyId property, std::string_view value);

// The words of a value, as views into it: split at blanks as if one blank followed the value,
// the white space after each blank skipped.
std::vector<std::string_view> SplitAtBlanks(std::string_view value);
// SplitAtBlanks after removing outer quotes (any pair of ' and ").
std::vector<std::string_view> TokenizeShorthand(std::string_view value);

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

// Distributes one to four words over the four sides, each added in the fixed order of its word
// count; no words or more than four give nothing.
void AddSides(DeclarationList& declarations, const SideProperties& properties,
              const std::vector<std::string_view>& words);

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
