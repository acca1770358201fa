#include "export/style_selector.h"

#include <algorithm>

#include "filter/filter_error.h"
#include "platform/platform.h"

namespace orv::exporter {
namespace {

// Appends the name in the ANSI code page; returns where it begins in text.
std::size_t appendAnsi(const std::u16string& wide, std::string& text) {
  const std::size_t begin = text.size();
  if (wide.empty()) return begin;
  // A name holds at most 32767 units (nameLength is 16-bit), so its length fits an int.
  const int units = static_cast<int>(wide.size());
  const int bytes = platform::wideToAnsi(wide.data(), units, nullptr, 0);
  if (bytes <= 0) raise(FilterError::Failed);
  text.resize(begin + static_cast<std::size_t>(bytes));
  if (platform::wideToAnsi(wide.data(), units, text.data() + begin, bytes) != bytes) raise(FilterError::Failed);
  return begin;
}

}  // namespace

void appendStyleSelector(const StyleName& name, std::string& text) {
  const std::size_t begin = appendAnsi(name.text(), text);
  const auto selector = text.begin() + static_cast<std::ptrdiff_t>(begin);
  if (std::string_view(text).substr(begin).find_first_of("#{}/@\\") != std::string_view::npos) {
    raise(FilterError::BadStyleName);
  }
  std::replace(selector, text.end(), ' ', '_');
}

}  // namespace orv::exporter
