#include "import/style_names.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "import/wide_text.h"
#include "one_to_one_units_check.h"

namespace orv::import {
namespace {

// Names are widened in chunks of eight ASCII bytes, straight into their records; a byte of 0x80 or more anywhere, in
// the chunks or the rest, must still get the code page's unit.
TEST(StyleNames, EveryNameGetsTheCodePagesUnitsAroundChunkEdges) {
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

TEST(OneToOneUnits, AgreeWithTheWholeConversionOfTheCodePageInUse) { expectOneToOneUnitsAgree(); }

}  // namespace
}  // namespace orv::import
