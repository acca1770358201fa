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

  std::size_t length() const { return length_; }
  bool empty() const { return length_ == 0; }
  char16_t unit(std::size_t index) const;
  // True when the name is the ASCII text, ASCII letters compared without regard to case.
  bool equalsIgnoringAsciiCase(std::string_view ascii) const;
  std::u16string text() const;

 private:
  ByteView units_;
  std::size_t length_ = 0;
};

}  // namespace orv::exporter
