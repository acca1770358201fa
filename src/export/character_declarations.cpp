#include <string>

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

std::string textDecoration(ByteView record, std::uint32_t charFields, bool characterStyle) {
  std::string value;
  if ((charFields & charbit::kUnderline) && record.u8(kUnderline) != 0) value += "underline ";
  if ((charFields & charbit::kStrikeOut) && record.u8(kStrikeOut) != 0) value += "line-through";
  if (value.empty() && characterStyle && (charFields & (charbit::kUnderline | charbit::kStrikeOut))) value = "none";
  return value;
}

std::string color(std::uint32_t value) { return css::FormatColor(static_cast<std::int32_t>(value)); }

}  // namespace

void addCharacterDeclarations(ByteView record, std::uint32_t charFields, bool characterStyle,
                              css::DeclarationList& declarations) {
  const ByteView faceName = faceNameText(record);
  if ((charFields & charbit::kFaceName) && faceName.size() != 0) {
    appendDeclaration(declarations, prop::kFontFamily,
                      std::string(reinterpret_cast<const char*>(faceName.data()), faceName.size()));
  }
  const std::int16_t fontHeight = record.i16(kFontHeight);
  if ((charFields & charbit::kFontHeight) && fontHeight != 0) {
    appendDeclaration(declarations, prop::kFontSize, pointNumber(-fontHeight) + "pt");
  }
  const std::int16_t fontWeight = record.i16(kFontWeight);
  if ((charFields & charbit::kFontWeight) && fontWeight != 0) {
    appendDeclaration(declarations, prop::kFontWeight, fontWeight == kBold ? "bold" : "normal");
  }
  if (charFields & charbit::kItalic) {
    appendDeclaration(declarations, prop::kFontStyle, record.u8(kItalic) != 0 ? "italic" : "normal");
  }
  const std::string decoration = textDecoration(record, charFields, characterStyle);
  if (!decoration.empty()) appendDeclaration(declarations, prop::kTextDecoration, decoration);

  const std::uint32_t textColor = record.u32(kTextColor);
  if ((charFields & charbit::kTextColor) && textColor != kAutomaticTextColor) {
    appendDeclaration(declarations, prop::kColor, color(textColor));
  }
  const std::uint32_t backColor = record.u32(kBackColor);
  if ((charFields & charbit::kBackColor) && backColor != kNoBackColor && backColor != kNoBackColorAlt) {
    appendDeclaration(declarations, prop::kBackgroundColor, color(backColor));
  }
}

}  // namespace orv::exporter
