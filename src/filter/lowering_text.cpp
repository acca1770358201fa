#include "filter/lowering_text.h"

#include <cstdint>
#include <cstring>

#include "filter/unicode_forms.h"
#include "filter/wide_text_length.h"
#include "hostformat/filter_error.h"

namespace orv {
namespace {

LoweringText readWide(const void* cssText, bool swap) {
  const auto* bytes = static_cast<const unsigned char*>(cssText);
  const std::size_t units = wideUnitsBeforeZero(bytes);  // the mark included
  if (units <= 1) raise(FilterError::BadInput);
  std::u16string wide(units - 1, u'\0');
  std::memcpy(wide.data(), bytes + 2, 2 * (units - 1));
  if (swap)
    for (char16_t& unit : wide) unit = swappedUnit(unit);
  return {swap ? TextForm::SwappedUtf16 : TextForm::Utf16, utf16ToUtf8(wide)};
}

// A lowered text whose first rule begins with the bytes of a byte-order mark would be read in
// another form; a blank in front keeps it 8-bit text.
std::string eightBitText(std::string_view lowered) {
  const bool looksMarked =
      lowered.starts_with(kUtf8ByteOrderMark) || lowered.starts_with("\xFF\xFE") || lowered.starts_with("\xFE\xFF");
  return (looksMarked ? " " : "") + std::string(lowered) + '\0';
}

}  // namespace

LoweringText readLoweringText(const void* cssText, void** outputBlock) {
  const CallerText checked = checkCallerText(cssText, outputBlock);
  if (checked.form == TextForm::Utf16 || checked.form == TextForm::SwappedUtf16)
    return readWide(cssText, checked.form == TextForm::SwappedUtf16);
  return {checked.form, std::string(checked.eightBit)};
}

std::string inCallerForm(std::string_view lowered, TextForm form) {
  switch (form) {  // untestable: every form has its case
    case TextForm::Ansi:
      return eightBitText(lowered);
    case TextForm::MarkedUtf8:
      return std::string(kUtf8ByteOrderMark) + eightBitText(lowered);
    case TextForm::Utf16:
    case TextForm::SwappedUtf16:
      break;
  }
  std::u16string wide = u'\uFEFF' + utf8ToUtf16(lowered) + u'\0';
  if (form == TextForm::SwappedUtf16)
    for (char16_t& unit : wide) unit = swappedUnit(unit);
  std::string bytes(2 * wide.size(), '\0');
  std::memcpy(bytes.data(), wide.data(), bytes.size());
  return bytes;
}

}  // namespace orv
