#include "export/style_selector.h"

#include <array>

#include "hostformat/filter_error.h"
#include "hostformat/style_record.h"
#include "platform/platform.h"

namespace orv::exporter {
namespace {

constexpr std::array<bool, 256> kRefused = [] {
  std::array<bool, 256> refused{};
  for (const char byte : record::kRefusedNameBytes) refused[static_cast<unsigned char>(byte)] = true;
  return refused;
}();

// Appends the name in the ANSI code page; returns where it begins in text.
std::size_t appendAnsi(const std::u16string& wide, std::string& text) {
  const std::size_t begin = text.size();
  if (wide.empty()) return begin;
  // A name holds at most 32767 units (nameLength is 16-bit), so its length fits an int.
  const int units = static_cast<int>(wide.size());
  const int bytes = platform::wideToAnsi(wide.data(), units, nullptr, 0);
  // untestable: the conversion of a non-empty name in the code page in use does not fail
  if (bytes <= 0) raise(FilterError::Failed);
  text.resize(begin + static_cast<std::size_t>(bytes));
  // untestable: the conversion of a non-empty name in the code page in use does not fail
  if (platform::wideToAnsi(wide.data(), units, text.data() + begin, bytes) != bytes) raise(FilterError::Failed);
  return begin;
}

}  // namespace

void appendStyleSelector(const StyleName& name, std::string& text) {
  for (std::size_t i = appendAnsi(name.text(), text); i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (kRefused[byte]) raise(FilterError::BadStyleName);
    if (byte == ' ') text[i] = '_';
  }
}

}  // namespace orv::exporter
