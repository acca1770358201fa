/*
 * Checks ByteClass in two steps: byte by byte, then, where ORV_SIXTEEN_BYTE_LOOPS is on, sixteen
 * bytes at a time. The first step holds contains() against written-out members and counts; the
 * second takes contains() as the reference for maskOf(). An error in contains() itself therefore
 * shows in the first step, not in the second.
 */
#include "platform/byte_class.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

namespace orv::platform {
namespace {

// Every shape of range the sixteen-byte comparison tells apart, and classes of several.
using One = ByteClass<ByteRange<'/'>>;
using FromZero = ByteClass<ByteRange<0, 31>>;
using AlignedBlock = ByteClass<ByteRange<0x80, 0x9F>>;
using Letters = ByteClass<ByteRange<'a', 'z'>>;
using HighBit = ByteClass<ByteRange<0x80, 0xFF>>;
using Mixed = ByteClass<ByteRange<0, 31>, ByteRange<127>, ByteRange<','>, ByteRange<'A', 'Z'>, ByteRange<0xF0, 0xFF>>;

template <typename Class>
std::string membersOfAllBytes() {
  std::string members;
  for (unsigned byte = 0; byte < 256; ++byte) {
    if (Class::contains(static_cast<char>(byte))) members += static_cast<char>(byte);
    // The table and contains() must agree on each value, so the returned members speak for both.
    EXPECT_EQ(Class::kTable[byte], Class::contains(static_cast<char>(byte))) << byte;
  }
  return members;
}

TEST(ByteClass, HoldsExactlyTheBytesOfItsRanges) {
  EXPECT_EQ(membersOfAllBytes<One>(), "/");
  EXPECT_EQ(membersOfAllBytes<Letters>(), "abcdefghijklmnopqrstuvwxyz");
  std::string control;
  for (char c = 0; c < 32; ++c) control += c;
  EXPECT_EQ(membersOfAllBytes<FromZero>(), control);
  EXPECT_EQ(membersOfAllBytes<AlignedBlock>().size(), 32u);
  EXPECT_EQ(membersOfAllBytes<AlignedBlock>().front(), '\x80');
  // The ranges don't overlap, so their sizes simply add up, to 76.
  EXPECT_EQ(membersOfAllBytes<Mixed>().size(), 32u + 1 + 1 + 26 + 16);
  EXPECT_EQ(membersOfAllBytes<HighBit>().size(), 128u);
  EXPECT_EQ(membersOfAllBytes<Letters::With<ByteRange<'-'>>>(), "-abcdefghijklmnopqrstuvwxyz");
}

#if ORV_SIXTEEN_BYTE_LOOPS
// Each byte value in each of the sixteen positions of a window, beside bytes of the class and
// bytes outside it.
template <typename Class>
void checkWindows() {
  for (unsigned byte = 0; byte < 256; ++byte) {
    for (unsigned at = 0; at < 16; ++at) {
      // NUL is in FromZero and Mixed, q in Letters, 0x90 in AlignedBlock and HighBit, and ~ in
      // none of the aliases above.
      for (const char filler : {'\0', 'q', '\x90', '~'}) {
        std::array<char, 16> window;
        window.fill(filler);
        window[at] = static_cast<char>(byte);
        // Bit i stands for window[i]: a lone match at position 3 gives 0x8.
        unsigned expected = 0;
        for (unsigned i = 0; i < 16; ++i)
          if (Class::contains(window[i])) expected |= 1u << i;
        __m128i bytes;
        // Copied, because the array need not have the alignment of __m128i.
        std::memcpy(&bytes, window.data(), sizeof bytes);
        ASSERT_EQ(Class::maskOf(bytes), expected) << "byte " << byte << " at " << at;
      }
    }
  }
}

TEST(ByteClass, SixteenByteComparisonAgreesWithThePlainTest) {
  checkWindows<One>();
  checkWindows<FromZero>();
  checkWindows<AlignedBlock>();
  checkWindows<Letters>();
  checkWindows<Mixed>();
  checkWindows<HighBit>();
  checkWindows<HighBit::With<ByteRange<0, 31>>>();
}
#endif

}  // namespace
}  // namespace orv::platform
