#include "lowering/declaration_lowering.h"

#include <algorithm>
#include <array>
#include <vector>

#include "lowering/component_cursor.h"
#include "lowering/values/lower_value.h"

namespace orv::lowering {
namespace {

constexpr std::array<std::string_view, 5> kCssWideKeywords = {"inherit", "initial", "unset", "revert", "revert-layer"};

// The platform's pseudo-families and the emoji families, in lower case.
constexpr std::array<std::string_view, 12> kPassedOverFamilies = {
    "-apple-system",     "blinkmacsystemfont", "system-ui",       "ui-sans-serif",
    "ui-serif",          "ui-monospace",       "ui-rounded",      "emoji",
    "apple color emoji", "segoe ui emoji",     "segoe ui symbol", "noto color emoji",
};

const ComponentValue* onlyValue(ComponentRange value) {
  if (value.empty() || value.first() + value.first()->size != value.last()) return nullptr;
  return value.first();
}

bool isCssWideKeyword(ComponentRange value) {
  const ComponentValue* only = onlyValue(value);
  return only != nullptr && std::any_of(kCssWideKeywords.begin(), kCssWideKeywords.end(),
                                        [&](std::string_view keyword) { return isIdent(*only, keyword); });
}

// The level-2 display of a later level's value: its outer display.
DeclarationFate lowerDisplay(ComponentRange value, std::string& out) {
  std::vector<const ComponentValue*> words;
  for (ComponentCursor cursor(value); !cursor.atEnd(); cursor.advance()) {
    if (cursor.current().token.type != TokenType::Ident) return DeclarationFate::AsWritten;
    words.push_back(&cursor.current());
  }
  if (words.size() == 1) {
    const ComponentValue& word = *words[0];
    if (isIdent(word, "contents")) return DeclarationFate::ContentsDropped;
    for (const std::string_view inlineLevel : {"inline-block", "inline-flex", "inline-grid"}) {
      if (isIdent(word, inlineLevel)) {
        out += "inline";
        return DeclarationFate::Lowered;
      }
    }
    for (const std::string_view blockLevel : {"flex", "grid", "flow-root"}) {
      if (isIdent(word, blockLevel)) {
        out += "block";
        return DeclarationFate::Lowered;
      }
    }
    return DeclarationFate::AsWritten;
  }
  // Two keywords: the outer display and the inner one ("inline flex", "block flow-root").
  if (words.size() == 2) {
    for (const ComponentValue* word : words) {
      for (const std::string_view outer : {"inline", "block"}) {
        if (isIdent(*word, outer)) {
          out += outer;
          return DeclarationFate::Lowered;
        }
      }
    }
  }
  return DeclarationFate::AsWritten;
}

// Whether a family in a font-family list is one a document cannot use.
bool isPassedOverFamily(std::string_view family) {
  return std::any_of(kPassedOverFamilies.begin(), kPassedOverFamilies.end(),
                     [&](std::string_view passedOver) { return equalsIgnoringCase(family, passedOver); });
}

std::string familyName(ComponentRange family) {
  std::string name;
  for (ComponentCursor cursor(family); !cursor.atEnd(); cursor.advance()) {
    const Token& token = cursor.current().token;
    if (token.type != TokenType::Ident && token.type != TokenType::String) return {};
    if (!name.empty()) name += ' ';
    name += token.value;
  }
  return name;
}

// The families of a list that a document can use, as written; false when none is left.
// Changed tells whether any was passed over. A list with an empty entry ("Arial, ") is no list
// of families: it stays as written.
bool usableFamilies(ComponentRange list, std::string& kept, bool& changed) {
  changed = false;
  bool emptyEntry = false;
  forEachCommaPart(list, [&](ComponentRange part) {
    const ComponentRange family = trimWhitespace(part);
    emptyEntry = emptyEntry || family.empty();
    if (isPassedOverFamily(familyName(family))) {
      changed = true;
      return;
    }
    if (!kept.empty()) kept += ", ";
    kept += family.source();
  });
  if (emptyEntry) {
    changed = false;
    kept = trimWhitespace(list).source();
  }
  return !kept.empty();
}

DeclarationFate lowerFontFamily(ComponentRange value, std::string& out) {
  std::string kept;
  bool changed = false;
  if (!usableFamilies(value, kept, changed)) return DeclarationFate::FamiliesDropped;
  if (!changed) return DeclarationFate::AsWritten;
  out += kept;
  return DeclarationFate::Lowered;
}

DeclarationFate fateOf(LowerStatus status) {
  // untestable: the implicit default of a switch with a case for every status
  switch (status) {
    case LowerStatus::Unchanged:
      return DeclarationFate::AsWritten;
    case LowerStatus::Lowered:
      return DeclarationFate::Lowered;
    case LowerStatus::Drop:
      break;
  }
  return DeclarationFate::CannotLower;
}

bool isFontSizeWord(const ComponentValue& value) {
  for (const std::string_view size :
       {"xx-small", "x-small", "small", "medium", "large", "x-large", "xx-large", "larger", "smaller"})
    if (isIdent(value, size)) return true;
  return false;
}

bool isFontSize(const ComponentValue& value) {
  const TokenType type = value.token.type;
  return type == TokenType::Dimension || type == TokenType::Percentage || isFontSizeWord(value) ||
         isFunction(value, "calc") || isFunction(value, "min") || isFunction(value, "max") ||
         isFunction(value, "clamp") || (type == TokenType::Number && value.token.number == 0);
}

// The font shorthand: its part before the families lowered as any value, its families
// passed over as in font-family.
DeclarationFate lowerFont(ComponentRange value, const LoweringContext& context, std::string& out) {
  // The families follow the size and its "/ line-height".
  const ComponentValue* familiesStart = nullptr;
  for (ComponentCursor cursor(value); !cursor.atEnd(); cursor.advance()) {
    if (!isFontSize(cursor.current())) continue;
    cursor.advance();
    if (!cursor.atEnd() && isDelim(cursor.current(), '/')) {
      cursor.advance();
      if (!cursor.atEnd()) cursor.advance();
    }
    if (!cursor.atEnd()) familiesStart = &cursor.current();
    break;
  }
  if (familiesStart == nullptr) return fateOf(lowerValue(value, context, out));
  const ComponentRange head = trimWhitespace(ComponentRange(value.first(), familiesStart));
  std::string kept;
  bool familiesChanged = false;
  if (!usableFamilies(ComponentRange(familiesStart, value.last()), kept, familiesChanged))
    return DeclarationFate::FamiliesDropped;
  std::string lowered;
  const LowerStatus headStatus = lowerValue(head, context, lowered);
  if (headStatus == LowerStatus::Drop) return DeclarationFate::CannotLower;
  if (headStatus == LowerStatus::Unchanged && !familiesChanged) return DeclarationFate::AsWritten;
  out += headStatus == LowerStatus::Lowered ? std::string_view(lowered) : head.source();
  out += ' ';
  out += kept;
  return DeclarationFate::Lowered;
}

}  // namespace

DeclarationFate lowerDeclarationValue(ComponentRange value, const LoweringContext& context, std::string& out) {
  if (isCssWideKeyword(value)) return DeclarationFate::KeywordDropped;
  switch (context.property) {
    case css::prop::kDisplay:
      return lowerDisplay(value, out);
    case css::prop::kFontFamily:
      return lowerFontFamily(value, out);
    case css::prop::kFont:
      return lowerFont(value, context, out);
    default:
      break;
  }
  return fateOf(lowerValue(value, context, out));
}

}  // namespace orv::lowering
