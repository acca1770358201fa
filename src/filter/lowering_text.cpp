#include "filter/lowering_text.h"

#include <cstdint>
#include <cstring>

#include "filter/unicode_forms.h"
#include "filter/wide_text_length.h"
#include "hostformat/filter_error.h"
#include "platform/platform.h"

namespace orv {
namespace {

constexpr std::size_t kOutputHandleBytes = 8;
constexpr std::uint16_t kByteOrderMark = 0xFEFF;
constexpr std::uint16_t kSwappedByteOrderMark = 0xFFFE;
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

char16_t swapped(char16_t unit) { return static_cast<char16_t>((unit >> 8) | (unit << 8)); }

LoweringText readWide(const unsigned char* bytes, bool swap) {
  const std::size_t units = wideUnitsBeforeZero(bytes);  // the mark included
  if (units <= 1) raise(FilterError::BadInput);
  std::u16string wide(units - 1, u'\0');
  std::memcpy(wide.data(), bytes + 2, 2 * (units - 1));
  if (swap)
    for (char16_t& unit : wide) unit = swapped(unit);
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
  const platform::WritableAndString checked =
      platform::checkWritableAndString(outputBlock, kOutputHandleBytes, static_cast<const char*>(cssText));
  if (!checked.blockWritable) raise(FilterError::Failed);
  const auto* bytes = static_cast<const unsigned char*>(cssText);
  if (bytes == nullptr) raise(FilterError::BadInput);
  if (!checked.textReadable && !platform::canRead(bytes, 1)) raise(FilterError::BadInput);
  if (bytes[0] == 0) raise(FilterError::BadInput);
  std::uint16_t firstUnit = 0;
  if (checked.textReadable || platform::canRead(bytes, 2)) std::memcpy(&firstUnit, bytes, 2);
  if (firstUnit == kByteOrderMark || firstUnit == kSwappedByteOrderMark)
    return readWide(bytes, firstUnit == kSwappedByteOrderMark);
  if (!checked.textReadable) raise(FilterError::BadInput);
  std::string_view text(static_cast<const char*>(cssText), checked.textLength);
  if (!text.starts_with(kUtf8ByteOrderMark)) return {TextForm::Ansi, std::string(text)};
  text.remove_prefix(kUtf8ByteOrderMark.size());
  if (text.empty()) raise(FilterError::BadInput);
  return {TextForm::MarkedUtf8, std::string(text)};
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
    for (char16_t& unit : wide) unit = swapped(unit);
  std::string bytes(2 * wide.size(), '\0');
  std::memcpy(bytes.data(), wide.data(), bytes.size());
  return bytes;
}

}  // namespace orv
