/*
 * Turns the character fields of a style record into CSS declarations on the sheet, in a fixed
 * order from font family to background colour. A field counts only when its bit in charFields is
 * set, and most fields must also hold a value that states something, such as a nonzero height. The
 * record is only read.
 */
#include <string>
#include <string_view>

#include "css/model/ascii.h"
#include "css/model/vocabulary.h"
#include "css/values/color.h"
#include "export/face_name.h"
#include "export/number_forms.h"
#include "export/style_declarations.h"
#include "hostformat/style_record.h"

namespace orv::exporter {
namespace {

using namespace record;
namespace prop = css::prop;

constexpr std::int16_t kBold = 700;

std::string_view textDecoration(ByteView record, std::uint32_t charFields, bool characterStyle) {
  const bool underline = (charFields & charbit::kUnderline) && record.u8(kUnderline) != 0;
  const bool strikeOut = (charFields & charbit::kStrikeOut) && record.u8(kStrikeOut) != 0;
  if (underline && strikeOut) return "underline line-through";
  if (underline) return "underline ";
  if (strikeOut) return "line-through";
  // Neither line is drawn. A character style that has one of the two bits says none outright;
  // otherwise the empty text makes the caller write no declaration.
  return characterStyle && (charFields & (charbit::kUnderline | charbit::kStrikeOut)) ? "none" : "";
}

std::string color(std::uint32_t value) { return css::FormatColor(static_cast<std::int32_t>(value)); }

}  // namespace

void addCharacterDeclarations(ByteView record, std::uint32_t charFields, bool characterStyle, ExportSheet& sheet) {
  const ByteView faceName = faceNameText(record);
  if ((charFields & charbit::kFaceName) && faceName.size() != 0) {
    // A face name between quotes is stated without them; the writer puts its own around it.
    sheet.addDeclaration(prop::kFontFamily, css::StripQuotes(std::string_view(
                                                reinterpret_cast<const char*>(faceName.data()), faceName.size())));
  }
  const std::int16_t fontHeight = record.i16(kFontHeight);
  if ((charFields & charbit::kFontHeight) && fontHeight != 0) {
    sheet.beginDeclaration(prop::kFontSize);
    // The sign is turned: a stored height of -240 passes 240 on. Number and unit go straight into
    // the sheet's text, so they must directly follow beginDeclaration.
    appendPointNumber(sheet.text(), -fontHeight);
    sheet.text() += "pt";
  }
  const std::int16_t fontWeight = record.i16(kFontWeight);
  if ((charFields & charbit::kFontWeight) && fontWeight != 0) {
    // Weights shrink to two words: 700 gives bold, every other nonzero weight normal.
    sheet.addDeclaration(prop::kFontWeight, fontWeight == kBold ? "bold" : "normal");
  }
  // Zero is a statement here, unlike for height and weight, and is written as normal.
  if (charFields & charbit::kItalic) {
    sheet.addDeclaration(prop::kFontStyle, record.u8(kItalic) != 0 ? "italic" : "normal");
  }
  const std::string_view decoration = textDecoration(record, charFields, characterStyle);
  if (!decoration.empty()) sheet.addDeclaration(prop::kTextDecoration, decoration);

  const std::uint32_t textColor = record.u32(kTextColor);
  if ((charFields & charbit::kTextColor) && textColor != kAutomaticTextColor) {
    sheet.addDeclaration(prop::kColor, color(textColor));
  }
  const std::uint32_t backColor = record.u32(kBackColor);
  // Both markers need testing: reduceStyle stores kNoBackColorAlt in a background colour that
  // equals the parent's.
  if ((charFields & charbit::kBackColor) && backColor != kNoBackColor && backColor != kNoBackColorAlt) {
    sheet.addDeclaration(prop::kBackgroundColor, color(backColor));
  }
}

}  // namespace orv::exporter
