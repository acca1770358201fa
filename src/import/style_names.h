#pragma once
// The names of the records of one import: each 8-bit selector text in UTF-16, and the test
// whether a record of that name was started already.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "hostformat/bytes.h"
#include "import/started_names.h"

namespace orv::import {

class StyleNames {
 public:
  StyleNames();

  // Takes the text as the name of the next record; it must live until writeName. False when
  // its UTF-16 form cannot be represented in a record (its byte length does not fit the 16-bit
  // nameLength).
  bool setStyleName(std::string_view name);
  // The length in bytes of the UTF-16 name set last, its terminating zero unit included.
  std::size_t nameBytes() const { return nameBytes_; }
  // True when a record of the name set last was started already. The driver names each 8-bit
  // text once, so only texts the code page converts alike can meet.
  bool isDuplicateName() const;
  // Writes the UTF-16 name set last, its terminating zero unit included, as the nameBytes()
  // bytes at the start of place, and notes that a record of it is started.
  void writeName(MutableByteView place);

 private:
  std::string_view name_;
  std::size_t nameBytes_ = 0;
  // The code page's unit of each byte when it converts bytes one to one. Then names convert
  // byte by byte, straight into their records, and, as the driver names each text once, no
  // name comes twice.
  std::optional<std::array<char16_t, 256>> oneToOneUnits_;
  // Set when those units give bytes below 0x80 their own values.
  bool keepsAscii_;
  // Otherwise the UTF-16 name set last and its hash, and the names of the records started,
  // so that the duplicate test is one lookup.
  std::u16string wide_;
  std::size_t hash_ = 0;
  StartedNames started_;
};

}  // namespace orv::import
