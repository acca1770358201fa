#pragma once
// Checks that hold in whatever code page is in use: run in the one of the test program and,
// where the code page can be chosen, in code pages of every kind.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "hostformat/bytes.h"
#include "import/style_names.h"
#include "import/wide_text.h"

namespace orv::import {

// The plain way: all 255 bytes in one conversion, one unit each, no two alike.
inline void expectOneToOneUnitsAgree() {
  std::string bytes;
  for (int byte = 1; byte < 256; ++byte) bytes.push_back(static_cast<char>(byte));
  std::u16string wide;
  ansiToUtf16(bytes, wide);
  const std::set<char16_t> distinct(wide.begin(), wide.end());
  const bool oneToOne = wide.size() == bytes.size() && distinct.size() == wide.size() && !distinct.contains(u'\0');
  const auto units = oneToOneUnits();
  ASSERT_EQ(units.has_value(), oneToOne);
  if (!units) return;
  EXPECT_EQ((*units)[0], u'\0');
  EXPECT_EQ(std::u16string(units->begin() + 1, units->end()), wide);
}

// Names are widened in chunks of eight ASCII bytes, straight into their records; a byte of 0x80 or more anywhere, in
// the chunks or the rest, must still get the code page's unit.
inline void expectStyleNamesGetTheCodePagesUnits() {
  StyleNames names;
  for (const char high : {'\x80', '\xE9', '\xFF'}) {
    for (std::size_t length = 0; length <= 20; ++length) {
      for (std::size_t at = 0; at <= length; ++at) {
        std::string name(length, 'a');
        for (std::size_t i = 0; i < length; ++i) name[i] = static_cast<char>('a' + i % 26);
        if (at < length) name[at] = high;
        std::u16string expected;
        ansiToUtf16(name, expected);
        expected.push_back(u'\0');
        ASSERT_TRUE(names.setStyleName(name));
        ASSERT_EQ(names.nameBytes(), 2 * expected.size());
        // Written into a record, the name fills its bytes exactly and touches none after them.
        std::vector<std::uint8_t> place(names.nameBytes() + 1, 0xAA);
        names.writeName(MutableByteView(place.data(), place.size()));
        std::u16string written(expected.size(), u'\0');
        std::memcpy(written.data(), place.data(), names.nameBytes());
        EXPECT_EQ(written, expected) << "length " << length << ", byte at " << at;
        EXPECT_EQ(place.back(), 0xAA);
      }
    }
  }
}

}  // namespace orv::import
