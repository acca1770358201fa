#include "filter/import_context.h"

#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "css/reader/parse_stylesheet.h"
#include "filter/caller_text.h"
#include "filter/wide_text_length.h"
#include "hostformat/filter_error.h"
#include "import/import_styles.h"
#include "import/style_names.h"

namespace orv {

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

void ImportContext::decodeText() {
  const CallerText checked = checkCallerText(callerText_, outputBlock_);
  switch (checked.form) {  // untestable: every form has its case
    case TextForm::Ansi:
      cssText_ = checked.eightBit;
      break;
    case TextForm::MarkedUtf8:
      decodeUtf8Text(checked.eightBit);
      break;
    case TextForm::Utf16:
    case TextForm::SwappedUtf16:
      decodeWideText(checked.form == TextForm::SwappedUtf16);
      break;
  }
  records_.emplace();
}

// The mark says the text is UTF-8: it becomes the UTF-16 text it stands for, which is then read
// as UTF-16 text is.
void ImportContext::decodeUtf8Text(std::string_view text) {
  // The conversion reads a copy followed by zero bytes enough to complete the longest
  // sequence, so that a sequence cut short at the end of the text is decided by the bytes that
  // follow it, as elsewhere, and not by how the system treats the end of its input.
  constexpr std::size_t kPadding = 4;
  // untestable: a text of 2 GB, beyond any test
  if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) - kPadding) raise(FilterError::BadInput);
  const std::size_t bytes = text.size() + kPadding;
  const auto padded = std::make_unique_for_overwrite<char[]>(bytes);
  std::memset(padded.get() + text.copy(padded.get(), text.size()), 0, kPadding);
  // No sequence gives more units than it has bytes.
  const auto wide = std::make_unique_for_overwrite<char16_t[]>(bytes);
  const int converted =
      platform::utf8ToWide(padded.get(), static_cast<int>(bytes), wide.get(), static_cast<int>(bytes));
  // untestable: a text that is not empty converts, its broken sequences to U+FFFD
  if (converted <= 0) raise(FilterError::BadInput);
  // The text holds no zero byte, so the zero units are those of the padding; one ends the text.
  auto units = static_cast<std::size_t>(converted);
  // untestable: the bound holds, a text that is not empty giving a unit before the padding
  while (units > 1 && wide[units - 2] == 0) --units;
  narrowWideText(wide.get(), units);
}

void ImportContext::decodeWideText(bool swapped) {
  const auto* bytes = static_cast<const unsigned char*>(callerText_);
  const std::size_t units = wideUnitsBeforeZero(bytes);  // the mark included
  if (units == 0) raise(FilterError::BadInput);

  // The text is converted in place when it is in the machine's order and aligned;
  // otherwise from a copy, with the bytes of every unit exchanged for the swapped mark.
  std::u16string copy;
  const char16_t* text = reinterpret_cast<const char16_t*>(bytes);
  if (swapped || reinterpret_cast<std::uintptr_t>(bytes) % alignof(char16_t) != 0) {
    copy.resize(units + 1);
    std::memcpy(copy.data(), bytes, 2 * (units + 1));
    if (swapped)
      for (char16_t& unit : copy) unit = swappedUnit(unit);
    text = copy.data();
  }
  // The units after the mark: the text and its zero unit.
  narrowWideText(text + 1, units);
}

void ImportContext::narrowWideText(const char16_t* text, std::size_t units) {
  // The units (the text and its zero unit) must fit into as many bytes.
  // untestable: a text of 2 GB, beyond any test
  if (units > static_cast<std::size_t>(std::numeric_limits<int>::max())) raise(FilterError::BadInput);
  const int n = static_cast<int>(units);
  decodedText_ = std::make_unique<char[]>(units);
  if (platform::wideToAnsi(text, n, decodedText_.get(), n) == 0) raise(FilterError::BadInput);
  cssText_ = decodedText_.get();  // up to its first zero byte
}

}  // namespace orv
