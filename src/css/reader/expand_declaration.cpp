/*
 * Routes one declaration by its property number: a shorthand goes to the function that splits it
 * into longhands, anything else straight to AddDeclaration. The four border sides share one
 * function and the four-sided properties another, told apart by the side or the longhand table
 * passed along. The value is handed on as received, so each target does its own splitting.
 */
#include "css/model/vocabulary.h"
#include "css/reader/shorthand_expansion.h"
#include "css/values/validation.h"

namespace orv::css {

void ExpandDeclaration(DeclarationList& declarations, PropertyId property, std::string_view value) {
  switch (property) {
    case prop::kBackground:
      return ExpandBackground(declarations, value);
    case prop::kBorder:
      return ExpandBorder(declarations, value);
    case prop::kBorderTop:
      return ExpandBorderSide(declarations, kTop, value);
    case prop::kBorderRight:
      return ExpandBorderSide(declarations, kRight, value);
    case prop::kBorderBottom:
      return ExpandBorderSide(declarations, kBottom, value);
    case prop::kBorderLeft:
      return ExpandBorderSide(declarations, kLeft, value);
    case prop::kBorderColor:
      return ExpandSides(declarations, value, kBorderColorProperties);
    case prop::kBorderStyle:
      return ExpandSides(declarations, value, kBorderStyleProperties);
    case prop::kBorderWidth:
      return ExpandSides(declarations, value, kBorderWidthProperties);
    case prop::kMargin:
      return ExpandSides(declarations, value, kMarginProperties);
    case prop::kPadding:
      return ExpandSides(declarations, value, kPaddingProperties);
    case prop::kFont:
      return ExpandFont(declarations, value);
    // Not a shorthand, but a family list is cut to its first name before it is added.
    case prop::kFontFamily:
      return ExpandFontFamily(declarations, value);
    case prop::kListStyle:
      return ExpandListStyle(declarations, value);
    case prop::kTextDecoration:
      return ExpandTextDecoration(declarations, value);
    default:
      return AddDeclaration(declarations, property, value);
  }
}

}  // namespace orv::css
