#include "import/style_names.h"

#include <gtest/gtest.h>

#include <string>

#include "import/wide_text.h"

namespace orv::import {
namespace {

// Names are widened in chunks of eight ASCII bytes; a byte of 0x80 or more anywhere, in the
// chunks or the rest, must still get the code page's unit.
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
        EXPECT_EQ(names.wide(), expected) << "length " << length << ", byte at " << at;
      }
    }
  }
}

}  // namespace
}  // namespace orv::import
