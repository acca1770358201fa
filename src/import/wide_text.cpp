#include "import/wide_text.h"

#include <limits>

#include "filter/filter_error.h"
#include "platform/platform.h"

namespace orv::import {

void ansiToUtf16(std::string_view text, std::u16string& wide) {
  wide.clear();
  // The platform conversion fails on an empty input instead of giving nothing.
  if (text.empty()) return;
  if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) raise(FilterError::Failed);
  const int bytes = static_cast<int>(text.size());
  // No code page makes more units than bytes, so one call usually does; the size query
  // covers one that would.
  wide.resize(text.size());
  int units = platform::ansiToWide(text.data(), bytes, wide.data(), bytes);
  if (units <= 0) {
    units = platform::ansiToWide(text.data(), bytes, nullptr, 0);
    if (units <= 0) raise(FilterError::Failed);
    wide.resize(static_cast<std::size_t>(units));
    if (platform::ansiToWide(text.data(), bytes, wide.data(), units) != units) raise(FilterError::Failed);
  }
  wide.resize(static_cast<std::size_t>(units));
}

}  // namespace orv::import
