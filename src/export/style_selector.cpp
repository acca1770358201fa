#include "export/style_selector.h"

#include "hostformat/filter_error.h"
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
  // The conversion of a non-empty name in the code page in use does not fail: not reached.
  if (bytes <= 0) raise(FilterError::Failed);
  text.resize(begin + static_cast<std::size_t>(bytes));
  if (platform::wideToAnsi(wide.data(), units, text.data() + begin, bytes) != bytes) raise(FilterError::Failed);
  return begin;
}

}  // namespace

void appendStyleSelector(const StyleName& name, std::string& text) {
  for (std::size_t i = appendAnsi(name.text(), text); i < text.size(); ++i) {
    switch (text[i]) {
      case '#':
      case '{':
      case '}':
      case '/':
      case '@':
      case '\\':
        raise(FilterError::BadStyleName);
      case ' ':
        text[i] = '_';
        break;
      default:
        break;
    }
  }
}

}  // namespace orv::exporter
