#include "export/style_selector.h"

#include <algorithm>
#include <string>

#include "css/model/stylesheet.h"
#include "export/style_name.h"
#include "hostformat/filter_error.h"
#include "platform/platform.h"

namespace orv::exporter {
namespace {

std::string toAnsi(const std::u16string& wide) {
  if (wide.empty()) return {};
  // A name holds at most 32767 units (nameLength is 16-bit), so its length fits an int.
  const int units = static_cast<int>(wide.size());
  const int bytes = platform::wideToAnsi(wide.data(), units, nullptr, 0);
  if (bytes <= 0) raise(FilterError::Failed);
  std::string ansi(static_cast<std::size_t>(bytes), '\0');
  if (platform::wideToAnsi(wide.data(), units, ansi.data(), bytes) != bytes) raise(FilterError::Failed);
  return ansi;
}

}  // namespace

std::unique_ptr<css::SimpleSelector> styleSelector(ByteView record) {
  std::string text = toAnsi(StyleName(record).text());
  if (text.find_first_of("#{}/@\\") != std::string::npos) raise(FilterError::BadStyleName);
  std::replace(text.begin(), text.end(), ' ', '_');
  return css::StyleFactory::instance().createSimpleSelector(std::move(text));
}

}  // namespace orv::exporter
