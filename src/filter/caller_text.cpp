#include "filter/caller_text.h"

#include <cstdint>
#include <cstring>

#include "hostformat/filter_error.h"
#include "platform/platform.h"

namespace orv {
namespace {

constexpr std::size_t kOutputHandleBytes = 8;
constexpr std::uint16_t kByteOrderMark = 0xFEFF;
constexpr std::uint16_t kSwappedByteOrderMark = 0xFFFE;

}  // namespace

// Each check is a system call on some platforms, so the common case, an 8-bit text whose zero
// byte is readable, takes as few as give the same answers: a text readable as far as its zero
// byte, not empty, has its first two bytes readable.
CallerText checkCallerText(const void* cssText, void** outputBlock) {
  // The block's handle is read and written back by the check, which proves it readable too.
  const platform::WritableAndString checked =
      platform::checkWritableAndString(outputBlock, kOutputHandleBytes, static_cast<const char*>(cssText));
  if (!checked.blockWritable) raise(FilterError::Failed);
  const auto* bytes = static_cast<const unsigned char*>(cssText);
  if (bytes == nullptr) raise(FilterError::BadInput);
  if (!checked.textReadable && !platform::canRead(bytes, 1)) raise(FilterError::BadInput);
  if (bytes[0] == 0) raise(FilterError::BadInput);
  std::uint16_t firstUnit = 0;
  if (checked.textReadable || platform::canRead(bytes, 2)) std::memcpy(&firstUnit, bytes, 2);
  if (firstUnit == kByteOrderMark) return {TextForm::Utf16, {}};
  if (firstUnit == kSwappedByteOrderMark) return {TextForm::SwappedUtf16, {}};
  if (!checked.textReadable) raise(FilterError::BadInput);
  std::string_view text(static_cast<const char*>(cssText), checked.textLength);
  if (!text.starts_with(kUtf8ByteOrderMark)) return {TextForm::Ansi, text};
  text.remove_prefix(kUtf8ByteOrderMark.size());
  if (text.empty()) raise(FilterError::BadInput);
  return {TextForm::MarkedUtf8, text};
}

}  // namespace orv
