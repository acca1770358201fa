#include "export/style_name.h"

#include "hostformat/style_record.h"

namespace orv::exporter {
namespace {

char16_t asciiLower(char16_t unit) { return unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit + 32) : unit; }

}  // namespace

StyleName::StyleName(ByteView record)
    : units_(record.slice(record::kHeaderSize, record.u16(record::kNameLength) / 2 * 2)) {
  while (length_ < units_.size() / 2 && unit(length_) != 0) ++length_;
}

char16_t StyleName::unit(std::size_t index) const { return static_cast<char16_t>(units_.u16(2 * index)); }

bool StyleName::equalsIgnoringAsciiCase(std::string_view ascii) const {
  if (length_ != ascii.size()) return false;
  for (std::size_t i = 0; i < length_; ++i) {
    if (asciiLower(unit(i)) != asciiLower(static_cast<unsigned char>(ascii[i]))) return false;
  }
  return true;
}

std::u16string StyleName::text() const {
  std::u16string text(length_, u'\0');
  for (std::size_t i = 0; i < length_; ++i) text[i] = unit(i);
  return text;
}

}  // namespace orv::exporter
