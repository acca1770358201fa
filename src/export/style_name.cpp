#include "export/style_name.h"

#include "hostformat/style_record.h"

namespace orv::exporter {
namespace {

char16_t asciiLower(char16_t unit) { return unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit + 32) : unit; }

}  // namespace

// An odd last byte is dropped: a nameLength of 9 gives 8 bytes, four units.
StyleName::StyleName(ByteView record)
    : units_(record.slice(record::kHeaderSize, record.u16(record::kNameLength) / 2 * 2)) {}

bool StyleName::equalsIgnoringAsciiCase(std::string_view ascii) const {
  for (std::size_t i = 0; i < ascii.size(); ++i) {
    if (!hasUnit(i) || asciiLower(unit(i)) != asciiLower(static_cast<unsigned char>(ascii[i]))) return false;
  }
  // A name that goes on after the text is no match.
  return !hasUnit(ascii.size());
}

std::u16string StyleName::text() const {
  // Each unit read once: the text is made at the field's length and cut at the first zero unit.
  std::u16string text(units_.size() / 2, u'\0');
  std::size_t length = 0;
  for (; length < text.size(); ++length) {
    const char16_t each = unit(length);
    if (each == 0) break;
    text[length] = each;
  }
  text.resize(length);
  return text;
}

}  // namespace orv::exporter
