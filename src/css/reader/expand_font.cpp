/*
 * Breaks a font value into longhand declarations, word by word. Each blank-separated word is tried
 * as a style, variant or weight keyword, then as a size with an optional line height, and the
 * first word that is neither gives the family. ExpandFontFamily then cuts that text down to a
 * single name.
 */
#include <algorithm>
#include <optional>
#include <string>

#include "css/model/vocabulary.h"
#include "css/reader/char_class.h"
#include "css/reader/shorthand_expansion.h"
#include "css/values/measure.h"
#include "css/values/validation.h"

namespace orv::css {
namespace {

// The longhand a lower-cased keyword word of the font shorthand sets, or none.
std::optional<PropertyId> fontKeywordProperty(std::string_view lowerWord) {
  switch (ValueIdOf(lowerWord)) {
    case val::kItalic:
    case val::kOblique:
    case val::kNormal:
      return prop::kFontStyle;
    case val::kSmallCaps:
      return prop::kFontVariant;
    case val::kBold:
    case val::kBolder:
    case val::kLighter:
    case val::kLight:
    case val::k100:
    case val::k200:
    case val::k300:
    case val::k400:
    case val::k500:
    case val::k600:
    case val::k700:
    case val::k800:
    case val::k900:
      return prop::kFontWeight;
    default:
      return std::nullopt;
  }
}

bool isDigitsOnly(std::string_view text) { return std::all_of(text.begin(), text.end(), isAsciiDigit); }

// A word opening with a quote names the family up to the matching quote, blanks included.
std::string_view familyTextOf(std::string_view value, std::string_view word) {
  // untestable: never empty, as splitAtBlanks gives no empty word
  if (word.empty() || !isQuote(word.front())) return word;
  // The subtraction needs word to be a view into value, not a copy. In 12px "Times New Roman" the
  // second word gives open 5 and close 21, so the 15 characters from 6 on are taken.
  const std::size_t open = static_cast<std::size_t>(word.data() - value.data());
  const std::size_t close = value.find(word.front(), open + 1);
  return value.substr(open + 1, close == std::string_view::npos ? std::string_view::npos : close - open - 1);
}

}  // namespace

void ExpandFont(DeclarationList& declarations, std::string_view value) {
  // Set by the first word to reach the last branch, even if it yields no name; later words there
  // are ignored.
  bool familySet = false;
  for (const std::string_view word : splitAtBlanks(value)) {
    const std::string_view familyText = familyTextOf(value, word);
    const std::string lower = asciiLowered(word);
    if (const std::optional<PropertyId> property = fontKeywordProperty(lower)) {
      AddDeclaration(declarations, *property, lower);
    } else if (isDigitsOnly(lower) || IsLength(lower)) {
      // A word 12px/18px that passes the test splits at 4 into size 12px and line height 18px;
      // without a slash, npos makes substr take it whole.
      const std::string_view size = lower;
      const std::size_t slash = size.find('/');
      AddDeclaration(declarations, prop::kFontSize, size.substr(0, slash));
      if (slash != std::string_view::npos) AddDeclaration(declarations, prop::kLineHeight, size.substr(slash + 1));
    } else if (!familySet) {
      ExpandFontFamily(declarations, familyText);
      familySet = true;
    }
  }
}

void ExpandFontFamily(DeclarationList& declarations, std::string_view value) {
  if (value.empty()) return;
  std::size_t pos = value.find_first_not_of(' ');
  if (pos == std::string_view::npos) return;
  // Only a quote at the very start of the value changes the terminator.
  char terminator = ',';
  if (isQuote(value.front())) {
    terminator = value.front();
    pos = 1;
  }
  while (pos < value.size() && value[pos] == ' ') ++pos;
  std::string_view family = value.substr(pos);
  // With no terminator, find gives npos and the whole rest is the name. From "Arial , serif" this
  // leaves a trailing blank, which the trim removes.
  family = family.substr(0, family.find(terminator));
  family = trimTrailingSpace(family);
  if (!family.empty()) AddDeclaration(declarations, prop::kFontFamily, family);
}

}  // namespace orv::css
