#pragma once
// The UTF-16 name of a StyleRecord, read up to its first zero unit and never past nameLength.
#include <cstddef>
#include <string>
#include <string_view>

#include "hostformat/bytes.h"

namespace orv::exporter {

class StyleName {
 public:
  // record: the record's bytes, from its header on.
  explicit StyleName(ByteView record);

  // The name is measured only where the whole of it is needed: most uses look at its first
  // units alone.
  bool empty() const { return !hasUnit(0); }
  // True when the name is the ASCII text, ASCII letters compared without regard to case.
  bool equalsIgnoringAsciiCase(std::string_view ascii) const;
  std::u16string text() const;

 private:
  // Whether the name reaches the unit at index: inside the field and no zero unit before.
  bool hasUnit(std::size_t index) const { return index < units_.size() / 2 && unit(index) != 0; }
  char16_t unit(std::size_t index) const { return static_cast<char16_t>(units_.u16(2 * index)); }

  ByteView units_;
};

}  // namespace orv::exporter
