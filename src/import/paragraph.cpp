/*
 * Fills the header's paragraph words from alignment, breaks, widows, line height, indent and
 * borders, and adds items for what the words do not take. Alignment and break bits share the word
 * kParaFlags, so both go through writeParaFlags, which keeps the other group's bits.
 * convertParagraph also runs the layout group, except for a table-like style, whose layout
 * convertAttributes has converted by then.
 */
#include <algorithm>
#include <array>
#include <string_view>

#include "css/model/ascii.h"
#include "css/values/measure.h"
#include "import/borders.h"
#include "import/conversions.h"
#include "import/number_text.h"
#include "import/scaled_measure.h"

namespace orv::import {
namespace {

using record::paraflag::kAlignmentMask;

// Left has the code 0 but is still written with its paraBit, so an explicit left is not the same
// as no text-align.
constexpr std::array<KeywordCode, 4> kAlignments{{
    {css::val::kLeft, 0},
    {css::val::kRight, record::paraflag::kAlignRight},
    {css::val::kCenter, record::paraflag::kAlignCenter},
    {css::val::kJustify, record::paraflag::kAlignJustify},
}};

constexpr std::array<KeywordCode, 3> kWhiteSpaceCodes{{
    {css::val::kNormal, record::whitespace::kNormal},
    {css::val::kPre, record::whitespace::kPre},
    {css::val::kNowrap, record::whitespace::kNowrap},
}};

constexpr int kDefaultWidowLines = 2;

// Keep masks the bits that belong to the other group. Without it, writing the break bits would
// clear an alignment set just before.
void writeParaFlags(StyleConversion& conversion, std::uint16_t keep, std::uint16_t bits, std::uint32_t paraBit) {
  const std::uint16_t flags = conversion.header().u16(record::kParaFlags);
  conversion.writeParaWord(record::kParaFlags, (flags & keep) | bits, paraBit);
}

void convertAlignment(StyleConversion& conversion) {
  if (const auto alignment = codeFor(conversion.keyword(css::prop::kTextAlign), kAlignments))
    writeParaFlags(conversion, static_cast<std::uint16_t>(~kAlignmentMask), static_cast<std::uint16_t>(*alignment),
                   record::parabit::kAlignment);
}

// Only a missing value gets the default. A text without leading digits, such as "inherit", reads
// as 0.
int widowLines(std::string_view text) { return text.empty() ? kDefaultWidowLines : readLeadingInteger(text); }

// The properties of the break and widow bits.
constexpr PropertySet kBreakProperties{css::prop::kPageBreakInside, css::prop::kPageBreakAfter,
                                       css::prop::kPageBreakBefore, css::prop::kWidows, css::prop::kOrphans};

void convertBreakBits(StyleConversion& conversion) {
  // Widows and orphans default to two lines, which is all a style without these states.
  const auto guard = conversion.guard(kBreakProperties);
  if (!guard) {
    writeParaFlags(conversion, kAlignmentMask, record::paraflag::kWidows2, record::parabit::kParaFlagBits);
    return;
  }
  std::uint16_t bits = 0;
  const css::ValueId inside = conversion.keyword(css::prop::kPageBreakInside);
  if (inside == css::val::kAvoid) bits |= record::paraflag::kKeepTogether;
  if (conversion.keyword(css::prop::kPageBreakAfter) == css::val::kAvoid) bits |= record::paraflag::kKeepWithNext;
  if (conversion.keyword(css::prop::kPageBreakBefore) == css::val::kAlways) bits |= record::paraflag::kBreakBefore;
  // The larger of the two counts decides: widows: 3 without orphans gives max(3, 2) = 3 and so
  // kWidows3, while widows: 1 alone still gives 2 because orphans defaults to 2.
  const int lines =
      std::max(widowLines(conversion.value(css::prop::kWidows)), widowLines(conversion.value(css::prop::kOrphans)));
  if (lines == 2) bits |= record::paraflag::kWidows2;
  if (lines == 3) bits |= record::paraflag::kWidows3;
  if (lines >= 4) bits |= record::paraflag::kWidows4;
  // No bit is left only when both counts are below 2 and no break keyword applies; then the word
  // stays as it is.
  if (bits != 0) writeParaFlags(conversion, kAlignmentMask, bits, record::parabit::kParaFlagBits);
}

// The keyword normal keeps kSingle and is never parsed. Of the others, 1.5 is taken as 1.5em and
// gives 150, and 12pt gives 240 twips combined with kExactLineHeight.
void convertLineHeight(StyleConversion& conversion) {
  const std::string_view text = conversion.value(css::prop::kLineHeight);
  if (text.empty()) return;
  std::int64_t spacing = record::linespacing::kSingle;
  if (!css::equalsIgnoringAsciiCase(text, "normal")) {
    css::Measure measure = css::ParseMeasure(text);
    // A number without a unit multiplies the font size as em does; a zero is such a number too.
    if (css::isNonNegativeNumber(text)) measure.unit = css::MeasureUnit::Em;
    const auto scaled = scaleMeasure(measure);
    // A value that cannot be scaled leaves the spacing word unwritten; it does not fall back to
    // single spacing.
    if (!scaled) return;
    // Em in hundredths is the percentage of single spacing; a length is an exact height.
    spacing = scaled->unit == record::item::kTwips ? (scaled->amount | record::linespacing::kExactLineHeight)
                                                   : scaled->amount;
  }
  conversion.writeParaWord(record::kLineSpacing, spacing, record::parabit::kLineSpacing);
}

void convertTextIndent(StyleConversion& conversion) {
  const std::string_view text = conversion.value(css::prop::kTextIndent);
  if (text.empty()) return;
  const auto scaled = scaleMeasure(css::ParseMeasure(text));
  if (!scaled) return;
  // The header word holds twips only, so 36pt goes there as 720, while an indent relative to
  // something else needs an item that carries its unit. Negative indents pass in both cases.
  if (scaled->unit == record::item::kTwips)
    conversion.writeParaWord(record::kFirstIndent, scaled->amount, record::parabit::kFirstIndent);
  else
    conversion.appendIntItem(record::item::kRelativeTextIndent, scaled->unit, scaled->amount);
}

void convertFrame(StyleConversion& conversion) {
  const PropertySet& properties = borderProperties();
  const auto guard = conversion.guard(properties);
  if (!guard) return;
  const Borders borders = collectBorders(conversion.declarationsReading(properties));
  if (!borders.anySide) return;
  conversion.writeParaWord(record::kFrameLineWidth, borders.lineWidth, record::parabit::kFrameLineWidth);
  // A width of 0 is written above all the same, so that a style with borders declared away says
  // so; the frame bits are left out, having no line to describe.
  if (borders.lineWidth != 0)
    conversion.writeParaWord(record::kFrameFlags, borders.frameBits, record::parabit::kFrameFlags);
}

}  // namespace

// White space comes after the table test because it applies to table-like styles too.
void convertParagraph(StyleConversion& conversion) {
  convertAlignment(conversion);
  convertBreakBits(conversion);
  convertLineHeight(conversion);
  // A table-like style has these in its cell block and had its layout converted with it.
  if (!conversion.tableDisplay) {
    convertTextIndent(conversion);
    convertFrame(conversion);
    convertLayout(conversion);
  }
  conversion.appendKeywordItem(record::item::kWhiteSpace, css::prop::kWhiteSpace, kWhiteSpaceCodes);
}

}  // namespace orv::import
