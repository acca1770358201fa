/*
 * Turns margins, size, position, offsets and float into items of the record, in that order; a
 * margin also goes into a paragraph word of the header. convertLayout runs once for a converted
 * style: convertAttributes calls it before the paragraph group when the style is table-like, and
 * convertParagraph calls it otherwise. Values that cannot be converted are passed over one by one,
 * without stopping the rest.
 */
#include <array>

#include "css/values/measure.h"
#include "import/conversions.h"
#include "import/scaled_measure.h"
#include "import/sides.h"

namespace orv::import {
namespace {

constexpr SideProperties kMarginProperties = sidePropertiesOf(css::kMarginProperties);

// One margin has two places in the record, an item and a header word, and paraBit goes along with
// the word.
struct MarginTarget {
  std::uint32_t itemKind;
  std::size_t field;
  std::uint32_t paraBit;
};

// By Side.
constexpr std::array<MarginTarget, kSideCount> kMarginTargets{{
    {record::item::kMarginLeft, record::kLeftIndent, record::parabit::kLeftIndent},
    {record::item::kMarginTop, record::kSpaceBefore, record::parabit::kSpaceBefore},
    {record::item::kMarginRight, record::kRightIndent, record::parabit::kRightIndent},
    {record::item::kMarginBottom, record::kSpaceAfter, record::parabit::kSpaceAfter},
}};

constexpr std::array<KeywordCode, 4> kPositionCodes{{
    {css::val::kStatic, 28},
    {css::val::kRelative, 29},
    {css::val::kAbsolute, 30},
    {css::val::kFixed, 31},
}};

// The codes for right and left are the same as in the page break table, 33 and 34.
constexpr std::array<KeywordCode, 2> kFloatCodes{{
    {css::val::kRight, 33},
    {css::val::kLeft, 34},
}};

struct BoxProperty {
  css::PropertyId property;
  std::uint32_t itemKind;
};

// In the order the offset items are written.
constexpr std::array<BoxProperty, 4> kOffsets{{
    {css::prop::kTop, record::item::kTop},
    {css::prop::kRight, record::item::kRight},
    {css::prop::kBottom, record::item::kBottom},
    {css::prop::kLeft, record::item::kLeft},
}};

// Every property the layout group reads.
constexpr PropertySet kLayoutProperties{css::prop::kMarginLeft,   css::prop::kMarginTop, css::prop::kMarginRight,
                                        css::prop::kMarginBottom, css::prop::kWidth,     css::prop::kHeight,
                                        css::prop::kPosition,     css::prop::kTop,       css::prop::kRight,
                                        css::prop::kBottom,       css::prop::kLeft,      css::prop::kFloat};

void convertMargins(StyleConversion& conversion) {
  const auto last = lastPerSide(conversion.declarationsReading(propertySetOf(kMarginProperties)), kMarginProperties);
  if (noSide(last)) return;
  SideMeasureReader reader;
  // One index serves both arrays, so kMarginTargets must stay in the order of Side.
  for (std::size_t i = 0; i < kSideCount; ++i) {
    if (last[i] == nullptr) continue;
    const css::Measure& measure = reader.read(last[i]->value());
    // Neither the item nor the word is written for a side whose last value is no length. With
    // margin-left: 1in, twips is 1440 and goes to both. There is no sign test here, unlike for the
    // sizes, so a negative margin is kept.
    if (!css::isLengthUnit(measure.unit)) continue;
    const int twips = css::MeasureToTwips(measure.value, measure.unit);
    conversion.appendIntItem(kMarginTargets[i].itemKind, record::item::kTwips, twips);
    conversion.writeParaWord(kMarginTargets[i].field, twips, kMarginTargets[i].paraBit);
  }
}

// Width, height and the offsets: em, percent or twips; negative sizes are dropped.
void convertBoxMeasure(StyleConversion& conversion, BoxProperty box) {
  const std::string_view text = conversion.value(box.property);
  if (text.empty()) return;
  // An amount of 0 passes the test below, so an explicit zero width still gets its item.
  const auto scaled = scaleMeasure(css::ParseMeasure(text));
  if (scaled && scaled->amount >= 0) conversion.appendIntItem(box.itemKind, scaled->unit, scaled->amount);
}

}  // namespace

void convertLayout(StyleConversion& conversion) {
  // A style with none of these properties ends here. A property newly read below has to join
  // kLayoutProperties too, or a style that declares only that one is skipped.
  const auto guard = conversion.guard(kLayoutProperties);
  if (!guard) return;
  convertMargins(conversion);
  convertBoxMeasure(conversion, {css::prop::kWidth, record::item::kWidth});
  if (conversion.value(css::prop::kHeight) != "auto")
    convertBoxMeasure(conversion, {css::prop::kHeight, record::item::kHeight});
  conversion.appendKeywordItem(record::item::kPosition, css::prop::kPosition, kPositionCodes);
  for (const BoxProperty& offset : kOffsets) convertBoxMeasure(conversion, offset);
  conversion.appendKeywordItem(record::item::kFloat, css::prop::kFloat, kFloatCodes);
}

}  // namespace orv::import
