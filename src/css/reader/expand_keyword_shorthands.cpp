// The shorthands whose words are picked out by keyword or colour test alone.
#include <string>

#include "css/model/vocabulary.h"
#include "css/reader/shorthand_expansion.h"
#include "css/values/color.h"
#include "css/values/validation.h"

namespace orv::css {

// The first word that is a colour becomes the background colour and ends the loop; the other words
// are dropped, and a value without a colour adds nothing.
void ExpandBackground(DeclarationList& declarations, std::string_view value) {
  for (const std::string_view word : TokenizeShorthand(value)) {
    if (IsColorValue(word)) {
      AddDeclaration(declarations, prop::kBackgroundColor, word);
      return;
    }
  }
}

// Each word is judged alone, so their order is free and a repeated kind is added again each time.
void ExpandListStyle(DeclarationList& declarations, std::string_view value) {
  for (const std::string_view word : TokenizeShorthand(value)) {
    // Keywords count only as written: "Square" matches nothing.
    switch (ValueIdOf(word)) {
      case val::kOutside:
      case val::kInside:
        AddDeclaration(declarations, prop::kListStylePosition, word);
        break;
      case val::kDisc:
      case val::kCircle:
      case val::kSquare:
      case val::kDecimal:
      case val::kDecimalLeadingZero:
      case val::kLowerRoman:
      case val::kUpperRoman:
      case val::kLowerGreek:
      case val::kLowerAlpha:
      case val::kLowerLatin:
      case val::kUpperAlpha:
      case val::kUpperLatin:
      case val::kArmenian:
      case val::kGeorgian:
        AddDeclaration(declarations, prop::kListStyleType, word);
        break;
      default:
        // Words that are no keyword have number 0 and land here; the prefix must be in lower case.
        if (word.starts_with("url(")) AddDeclaration(declarations, prop::kListStyleImage, word);
        break;
    }
  }
}

// Collects the known words in their written order into one value, since a single property holds
// them all: underline blink line-through becomes underline line-through. A value with none of the
// three adds nothing.
void ExpandTextDecoration(DeclarationList& declarations, std::string_view value) {
  std::string kept;
  for (const std::string_view word : TokenizeShorthand(value)) {
    if (word == "line-through" || word == "underline" || word == "none") {
      kept.append(word);
      kept += ' ';
    }
  }
  // AddDeclaration trims the trailing blank.
  if (!kept.empty()) AddDeclaration(declarations, prop::kTextDecoration, kept);
}

}  // namespace orv::css
