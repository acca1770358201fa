#include <string>

#include "css/model/vocabulary.h"
#include "css/reader/shorthand_expansion.h"
#include "css/values/color.h"
#include "css/values/measure.h"
#include "css/values/validation.h"

namespace orv::css {
namespace {

// "thin", "medium" and "thick" as the pixel width they stand for; empty for other words.
std::string KeywordWidthText(std::string_view word) {
  const int pixels = BorderWidthPixels(word);
  return pixels != 0 ? std::to_string(pixels) + "px" : std::string();
}

}  // namespace

// The border style keywords are exactly the values a border style longhand accepts.
bool IsBorderStyle(std::string_view text) { return IsValidValue(prop::kBorderTopStyle, text); }

void ExpandBorder(DeclarationList& declarations, std::string_view value) {
  const std::vector<std::string_view> words = TokenizeShorthand(value);
  std::vector<std::string_view> widths;
  std::vector<std::string_view> styles;
  std::vector<std::string_view> colors;
  // Holds the pixel texts that widths points into; reserved so that it never moves them.
  std::vector<std::string> keywordWidths;
  keywordWidths.reserve(words.size());
  for (const std::string_view word : words) {
    if (IsLength(word)) {
      widths.push_back(word);
    } else if (IsBorderStyle(word)) {
      styles.push_back(word);
    } else if (IsColorValue(word)) {
      colors.push_back(word);
    } else if (std::string text = KeywordWidthText(word); !text.empty()) {
      widths.push_back(keywordWidths.emplace_back(std::move(text)));
    }
  }
  AddSides(declarations, kBorderWidthProperties, widths);
  AddSides(declarations, kBorderStyleProperties, styles);
  AddSides(declarations, kBorderColorProperties, colors);
}

void ExpandBorderSide(DeclarationList& declarations, Side side, std::string_view value) {
  for (const std::string_view word : TokenizeShorthand(value)) {
    if (IsLength(word)) {
      AddDeclaration(declarations, kBorderWidthProperties[side], word);
    } else if (std::string text = KeywordWidthText(word); !text.empty()) {
      AddDeclaration(declarations, kBorderWidthProperties[side], text);
    } else if (IsBorderStyle(word)) {
      AddDeclaration(declarations, kBorderStyleProperties[side], word);
    } else if (IsColorValue(word)) {
      AddDeclaration(declarations, kBorderColorProperties[side], word);
    }
  }
}

}  // namespace orv::css
