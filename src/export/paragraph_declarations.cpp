/*
 * Turns the paragraph fields of one record into declarations of the rule the sheet has open, so
 * beginRule must come before and endRule after. Fixed words go in through addDeclaration. Composed
 * values are begun with beginDeclaration and then appended straight to the sheet's text, where the
 * next declaration or endRule sets their size. The helpers map flags and codes to CSS words or
 * append numbers with their units.
 */
#include <array>
#include <charconv>
#include <string>

#include "css/model/vocabulary.h"
#include "export/border_sides.h"
#include "export/number_forms.h"
#include "export/style_declarations.h"
#include "hostformat/style_record.h"

namespace orv::exporter {
namespace {

using namespace record;
namespace prop = css::prop;

// A declaration that one paraFlags bit makes.
struct FlagDeclaration {
  std::uint16_t bit;
  css::PropertyId property;
  const char* value;
};

// Rows are tested in this order and each set bit adds its row. With kWidows2 and kWidows3 both
// set, widows and orphans are stated twice, and in CSS the later 3 wins.
constexpr std::array kFlagDeclarations = {
    FlagDeclaration{paraflag::kKeepTogether, prop::kPageBreakInside, "avoid"},
    FlagDeclaration{paraflag::kKeepWithNext, prop::kPageBreakAfter, "avoid"},
    FlagDeclaration{paraflag::kBreakBefore, prop::kPageBreakBefore, "always"},
    // The three widow and orphan variants act independently.
    FlagDeclaration{paraflag::kWidows2, prop::kWidows, "2"},
    FlagDeclaration{paraflag::kWidows2, prop::kOrphans, "2"},
    FlagDeclaration{paraflag::kWidows3, prop::kWidows, "3"},
    FlagDeclaration{paraflag::kWidows3, prop::kOrphans, "3"},
    FlagDeclaration{paraflag::kWidows4, prop::kWidows, "4"},
    FlagDeclaration{paraflag::kWidows4, prop::kOrphans, "4"},
};

void appendPoints(std::string& text, int twips) {
  appendPointNumber(text, twips);
  text += "pt";
}

const char* alignment(std::uint16_t paraFlags) {
  switch (paraFlags & paraflag::kAlignmentMask) {
    case paraflag::kAlignRight:
      return "right";
    case paraflag::kAlignCenter:
      return "center";
    case paraflag::kAlignJustify:
      return "justify";
    // Also takes a masked value that has no case, so text-align is stated on every call.
    default:
      return "left";
  }
}

void appendLineHeight(std::string& text, std::uint16_t lineSpacing) {
  // With the exact bit set, the masked rest is a height in twips: 240 gives 12pt. Otherwise the
  // whole value is a percentage: 120 gives 120%.
  if (lineSpacing & linespacing::kExactLineHeight)
    return appendPoints(text, lineSpacing & linespacing::kExactTwipsMask);
  char number[8];
  text.append(number, std::to_chars(number, number + sizeof number, lineSpacing).ptr);
  text += '%';
}

const char* listStyleType(std::uint16_t listType, std::uint8_t bulletChar) {
  static constexpr std::array<const char*, 5> kNumbered = {"decimal", "lower-alpha", "upper-alpha", "upper-roman",
                                                           "lower-roman"};
  // The difference is the array index, so the array must keep the order of the list type codes.
  if (listType >= listtype::kDecimal && listType <= listtype::kLowerRoman)
    return kNumbered[listType - listtype::kDecimal];
  switch (bulletChar) {
    case bullet::kCircle:
      return "circle";
    case bullet::kSquare:
      return "square";
    default:
      return "disc";
  }
}

}  // namespace

void addParagraphDeclarations(ByteView record, bool bodyStyle, int pixelsPerInch, ExportSheet& sheet) {
  std::string& text = sheet.text();
  const std::uint16_t paraFlags = record.u16(kParaFlags);
  sheet.addDeclaration(prop::kTextAlign, alignment(paraFlags));
  for (const FlagDeclaration& row : kFlagDeclarations) {
    if (paraFlags & row.bit) sheet.addDeclaration(row.property, row.value);
  }

  const std::uint16_t listType = record.u16(kListType);
  const std::int16_t firstIndent = record.i16(kFirstIndent);
  if (!bodyStyle) {
    sheet.beginDeclaration(prop::kMargin);
    // CSS reads four margin values as top, right, bottom, left, hence this order of fields.
    appendPoints(text, record.i16(kSpaceBefore));
    text += ' ';
    appendPoints(text, record.i16(kRightIndent));
    text += ' ';
    appendPoints(text, record.i16(kSpaceAfter));
    text += ' ';
    appendPoints(text, record.i16(kLeftIndent));
    // For a list the first indent is not written as a length; its sign picks the marker position
    // below.
    if (listType == listtype::kNoList) {
      sheet.beginDeclaration(prop::kTextIndent);
      appendPoints(text, firstIndent);
    }
  }

  const std::uint16_t lineSpacing = record.u16(kLineSpacing);
  // Zero states no line height; without this test it would come out as 0%.
  if (lineSpacing != 0) {
    sheet.beginDeclaration(prop::kLineHeight);
    appendLineHeight(text, lineSpacing);
  }

  const std::uint16_t frameFlags = record.u16(kFrameFlags);
  if (frameFlags & frameflag::kSides) {
    sheet.addDeclaration(prop::kBorderColor, "black");
    sheet.addDeclaration(prop::kBorderStyle, frameFlags & frameflag::kDoubleLine ? "double" : "solid");
    // Built apart from the sheet's text: appended there before beginDeclaration, the number would
    // become part of the border-style value.
    std::string amount;
    appendPixelNumber(amount, record.u16(kFrameLineWidth), pixelsPerInch);
    sheet.beginDeclaration(prop::kBorderWidth);
    appendBorderSides(text, frameFlags, amount, "px");
    amount.clear();
    appendPointNumber(amount, record.u16(kFrameDistance));
    sheet.beginDeclaration(prop::kPadding);
    appendBorderSides(text, frameFlags, amount, "pt");
  }

  if (listType != listtype::kNoList) {
    sheet.addDeclaration(prop::kListStyleType, listStyleType(listType, record.u8(kBulletChar)));
    sheet.addDeclaration(prop::kListStylePosition, firstIndent < 0 ? "outside" : "inside");
  }
}

}  // namespace orv::exporter
