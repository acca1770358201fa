/*
 * Fills the character fields of a record header from a style's font, text decoration and colour
 * declarations. convertCharacter runs the helpers one after another; each reads its values from
 * the shared StyleConversion and writes its header fields together with their mask bits. What the
 * header fields do not hold, a relative font size and a colour's alpha, is appended as attribute
 * items instead. A property without a value leaves its field and mask bit as they were.
 */
#include <algorithm>
#include <array>
#include <string>

#include "css/values/color.h"
#include "css/values/measure.h"
#include "css/values/split_tokens.h"
#include "import/conversions.h"
#include "import/number_text.h"
#include "import/scaled_measure.h"
#include "import/wide_text.h"

namespace orv::import {
namespace {

// The field's size in UTF-16 units: 64 bytes hold 32 units.
constexpr std::size_t kFaceNameUnits = record::kFaceNameWideBytes / 2;

// The field gets one of two weights: numbers up to 500 become 400, from 600 on 700. The relative
// keywords bolder and lighter are mapped to fixed weights too, without regard to an inherited
// weight.
constexpr std::array<KeywordCode, 14> kFontWeights{{
    {css::val::kBold, 700},
    {css::val::kBolder, 700},
    {css::val::k600, 700},
    {css::val::k700, 700},
    {css::val::k800, 700},
    {css::val::k900, 700},
    {css::val::kNormal, 400},
    {css::val::kLighter, 400},
    {css::val::kLight, 400},
    {css::val::k100, 400},
    {css::val::k200, 400},
    {css::val::k300, 400},
    {css::val::k400, 400},
    {css::val::k500, 400},
}};

void convertFontFamily(StyleConversion& conversion) {
  const std::string_view text = conversion.value(css::prop::kFontFamily);
  if (text.empty()) return;
  // Only the first family of a comma-separated list is used; the record has room for one face.
  const std::string_view family = css::firstToken(text, ",");
  // untestable: the reader stores one family, never empty
  if (family.empty()) return;
  const std::string_view face = css::ResolveFontFamily(family);
  // Both fields are cut to their size, without a terminating zero when full.
  const MutableByteView header = conversion.header().edit();
  // Clearing the whole field first keeps the tail of a longer, earlier name from showing behind a
  // shorter one.
  header.fill(record::kFaceName, record::kFaceNameBytes, 0);
  header.copyFrom(record::kFaceName, face.data(), std::min(face.size(), record::kFaceNameBytes));
  std::u16string& wide = conversion.wideText();
  ansiToUtf16(face, wide);
  wide.push_back(u'\0');
  header.fill(record::kFaceNameWide, record::kFaceNameWideBytes, 0);
  // The zero unit counts as part of the text here, so a name of 31 units still ends in zero, while
  // one of 32 fills the field and loses it.
  for (std::size_t i = 0; i < std::min(wide.size(), kFaceNameUnits); ++i)
    header.putU16(record::kFaceNameWide + 2 * i, wide[i]);
  conversion.markChar(record::charbit::kFaceName);
}

// A size takes one of two routes: a keyword or an absolute measure goes to the header's font
// height, a relative one to an item that carries its unit and amount and leaves the header field
// alone.
void convertFontSize(StyleConversion& conversion) {
  const std::string_view text = conversion.value(css::prop::kFontSize);
  if (text.empty()) return;
  const css::Measure measure = css::ParseMeasure(text);
  // Zero also stands for "nothing to write", so a size of zero sets neither the field nor its mask
  // bit.
  std::int64_t height = 0;  // negated twips
  if (measure.unit == css::MeasureUnit::Keyword) {
    // A measure is a keyword only as one of the size keywords.
    height = css::MeasureToTwips(css::FontSizeStep(measure.keyword), css::MeasureUnit::Keyword);
  } else if (const auto scaled = scaleMeasure(measure)) {
    // The header wants twips negated: 12pt is 240 twips and is stored as -240.
    if (scaled->unit == record::item::kTwips)
      height = -static_cast<std::int64_t>(scaled->amount);
    else if (measure.value != 0)
      conversion.appendIntItem(record::item::kRelativeFontSize, scaled->unit, scaled->amount);
  }
  if (height != 0) conversion.writeCharWord(record::kFontHeight, height, record::charbit::kFontHeight);
}

void convertFontWeightAndStyle(StyleConversion& conversion) {
  if (const auto weight = codeFor(conversion.keyword(css::prop::kFontWeight), kFontWeights))
    conversion.writeCharWord(record::kFontWeight, *weight, record::charbit::kFontWeight);
  // Normal is written as an explicit 0 with its mask bit; other values, such as oblique, leave the
  // field unset.
  const css::ValueId style = conversion.keyword(css::prop::kFontStyle);
  if (style == css::val::kItalic || style == css::val::kNormal)
    conversion.writeCharByte(record::kItalic, style == css::val::kItalic ? 1 : 0, record::charbit::kItalic);
}

void convertTextDecoration(StyleConversion& conversion) {
  const std::string_view text = conversion.value(css::prop::kTextDecoration);
  if (text.empty()) return;
  // Words apply in order, each touching only its own field: "underline line-through" sets both,
  // "underline" alone says nothing about strike-out, and none states both as off.
  css::SplitTokens(text, " ", [&](std::string_view word) {
    switch (css::ValueIdOf(word)) {
      case css::val::kNone:
        conversion.writeCharByte(record::kUnderline, 0, record::charbit::kUnderline);
        conversion.writeCharByte(record::kStrikeOut, 0, record::charbit::kStrikeOut);
        break;
      case css::val::kUnderline:
        conversion.writeCharByte(record::kUnderline, 1, record::charbit::kUnderline);
        break;
      case css::val::kLineThrough:
        conversion.writeCharByte(record::kStrikeOut, 1, record::charbit::kStrikeOut);
        break;
      // untestable: the reader keeps none, underline and line-through alone
      default:
        break;
    }
  });
}

// Returns the alpha text of the colour as written, empty when it had none.
std::string_view convertColor(StyleConversion& conversion, css::PropertyId property, std::size_t field,
                              std::uint32_t charBit) {
  const std::string_view text = conversion.value(property);
  if (text.empty()) return {};
  const css::ColorWithAlpha read = css::ParseColor(text);
  // A colour that cannot be read leaves the field and its bit alone, but the alpha text is still
  // handed back.
  if (read.color != css::kNoColor) conversion.writeCharLong(field, static_cast<std::uint32_t>(read.color), charBit);
  return read.alpha;
}

void convertColors(StyleConversion& conversion) {
  std::string_view alpha = convertColor(conversion, css::prop::kColor, record::kTextColor, record::charbit::kTextColor);
  // The background's alpha, when it has a colour text at all, replaces the text colour's.
  if (!conversion.value(css::prop::kBackgroundColor).empty())
    alpha = convertColor(conversion, css::prop::kBackgroundColor, record::kBackColor, record::charbit::kBackColor);
  // Both colours share this one item. A background text without alpha empties the variable, so the
  // text colour's alpha is then dropped and no item is appended.
  if (!alpha.empty()) conversion.appendByteItem(record::item::kColorAlpha, fractionToByte(alpha));
}

// Every property the character conversion reads.
constexpr PropertySet kCharacterProperties{css::prop::kFontFamily,    css::prop::kFontSize, css::prop::kFontWeight,
                                           css::prop::kFontStyle,     css::prop::kColor,    css::prop::kBackgroundColor,
                                           css::prop::kTextDecoration};

}  // namespace

// The call order fixes the item order: a relative font size comes before the colour alpha. A
// helper that starts to read another property needs it added to kCharacterProperties, the set the
// guard is asked about.
void convertCharacter(StyleConversion& conversion) {
  const auto guard = conversion.guard(kCharacterProperties);
  if (!guard) return;
  convertFontFamily(conversion);
  convertFontSize(conversion);
  convertFontWeightAndStyle(conversion);
  convertTextDecoration(conversion);
  convertColors(conversion);
}

}  // namespace orv::import
