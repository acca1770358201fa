#include <array>
#include <string>
#include <utility>

#include "css/model/vocabulary.h"
#include "css/reader/shorthand_expansion.h"
#include "css/values/color.h"
#include "css/values/measure.h"
#include "css/values/validation.h"

namespace orv::css {
namespace {

// "thin", "medium" and "thick" as the pixel width they stand for; empty for other words.
std::string keywordWidthText(std::string_view word) {
  const int pixels = BorderWidthPixels(word);
  return pixels != 0 ? std::to_string(pixels) + "px" : std::string();
}

}  // namespace

// The border style keywords are exactly the values a border style longhand accepts.
bool IsBorderStyle(std::string_view text) { return IsValidValue(prop::kBorderTopStyle, text); }

void ExpandBorder(DeclarationList& declarations, std::string_view value) {
  SideWords widths;
  SideWords styles;
  SideWords colors;
  // The pixel texts of the keyword widths among the first four, which widths points into.
  std::array<std::string, 4> keywordWidths;
  for (const std::string_view word : TokenizeShorthand(value)) {
    if (IsLength(word)) {
      widths.add(word);
    } else if (IsBorderStyle(word)) {
      styles.add(word);
    } else if (IsColorValue(word)) {
      colors.add(word);
    } else if (std::string text = keywordWidthText(word); !text.empty()) {
      if (widths.count < keywordWidths.size()) {
        keywordWidths[widths.count] = std::move(text);
        widths.add(keywordWidths[widths.count]);
      } else {
        // Beyond the first four only the count matters.
        widths.add(text);
      }
    }
  }
  // Each word was sorted by a test its longhands' validation passes, and has no trailing blank.
  addAcceptedSides(declarations, kBorderWidthProperties, widths);
  addAcceptedSides(declarations, kBorderStyleProperties, styles);
  addAcceptedSides(declarations, kBorderColorProperties, colors);
}

void ExpandBorderSide(DeclarationList& declarations, Side side, std::string_view value) {
  // As in ExpandBorder, each word is sorted by a test its longhand's validation passes.
  for (const std::string_view word : TokenizeShorthand(value)) {
    if (IsLength(word)) {
      addAccepted(declarations, kBorderWidthProperties[side], word);
    } else if (std::string text = keywordWidthText(word); !text.empty()) {
      addAccepted(declarations, kBorderWidthProperties[side], text);
    } else if (IsBorderStyle(word)) {
      addAccepted(declarations, kBorderStyleProperties[side], word);
    } else if (IsColorValue(word)) {
      addAccepted(declarations, kBorderColorProperties[side], word);
    }
  }
}

}  // namespace orv::css
