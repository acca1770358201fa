#include "filter/import_context.h"

#include <cstring>
#include <limits>
#include <string_view>

#include "css/reader/parse_stylesheet.h"
#include "filter/wide_text_length.h"
#include "hostformat/filter_error.h"
#include "import/import_styles.h"
#include "import/style_names.h"

namespace orv {
namespace {

constexpr std::size_t kOutputHandleBytes = 8;

constexpr std::uint16_t kByteOrderMark = 0xFEFF;
constexpr std::uint16_t kSwappedByteOrderMark = 0xFFFE;
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

// Arguments 1, 2, 5 and 6 are the host's and mean nothing to the filter.
ImportContext::ImportContext(void*, void*, const void* cssText, void** outputBlock, void*, void*)
    : callerText_(cssText), outputBlock_(outputBlock) {}

void ImportContext::convert() {
  decodeText();
  stylesheet_.emplace();
  if (css::ParseStyleSheet(cssText_, *stylesheet_) != 0 || stylesheet_->isEmpty()) raise(FilterError::Failed);
  import::StyleNames names;
  import::importStyles(*stylesheet_, names, *records_);
  const platform::MemHandle block = records_->handOver();
  std::memcpy(outputBlock_, &block, sizeof block);
}

// Each check is a system call on some platforms, so the common case, an 8-bit text whose zero
// byte is readable, takes as few as give the same answers: a text readable as far as its zero
// byte, not empty, has its first two bytes readable.
void ImportContext::decodeText() {
  // The block's handle is read and written back by the check, which proves it readable too.
  const platform::WritableAndString checked =
      platform::checkWritableAndString(outputBlock_, kOutputHandleBytes, static_cast<const char*>(callerText_));
  if (!checked.blockWritable) raise(FilterError::Failed);
  const auto* bytes = static_cast<const unsigned char*>(callerText_);
  if (bytes == nullptr) raise(FilterError::BadInput);
  const bool readableString = checked.textReadable;
  if (!readableString && !platform::canRead(bytes, 1)) raise(FilterError::BadInput);
  if (bytes[0] == 0) raise(FilterError::BadInput);
  std::uint16_t firstUnit = 0;
  if (readableString || platform::canRead(bytes, 2)) std::memcpy(&firstUnit, bytes, 2);
  if (firstUnit == kByteOrderMark || firstUnit == kSwappedByteOrderMark) {
    decodeWideText(firstUnit == kSwappedByteOrderMark);
  } else {
    if (!readableString) raise(FilterError::BadInput);
    std::string_view text(static_cast<const char*>(callerText_), checked.textLength);
    // Sheets saved as UTF-8 often begin with its byte-order mark, which is no part of the text.
    if (text.starts_with(kUtf8ByteOrderMark)) text.remove_prefix(kUtf8ByteOrderMark.size());
    if (text.empty()) raise(FilterError::BadInput);
    cssText_ = text;
  }
  records_.emplace();
}

void ImportContext::decodeWideText(bool swapped) {
  const auto* bytes = static_cast<const unsigned char*>(callerText_);
  const std::size_t units = wideUnitsBeforeZero(bytes);  // the mark included
  if (units == 0 || units > static_cast<std::size_t>(std::numeric_limits<int>::max())) raise(FilterError::BadInput);
  const int n = static_cast<int>(units);

  // The text is converted in place when it is in the machine's order and aligned;
  // otherwise from a copy, with the bytes of every unit exchanged for the swapped mark.
  std::u16string copy;
  const char16_t* text = reinterpret_cast<const char16_t*>(bytes);
  if (swapped || reinterpret_cast<std::uintptr_t>(bytes) % alignof(char16_t) != 0) {
    copy.resize(units + 1);
    std::memcpy(copy.data(), bytes, 2 * (units + 1));
    if (swapped)
      for (char16_t& unit : copy) unit = static_cast<char16_t>((unit >> 8) | (unit << 8));
    text = copy.data();
  }
  // n units follow the mark: the text and its zero unit. They must fit into n bytes.
  decodedText_ = std::make_unique<char[]>(units);
  if (platform::wideToAnsi(text + 1, n, decodedText_.get(), n) == 0) raise(FilterError::BadInput);
  cssText_ = decodedText_.get();  // up to its first zero byte
}

}  // namespace orv
