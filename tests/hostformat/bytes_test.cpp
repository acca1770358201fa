#include "hostformat/bytes.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace orv {
namespace {

// A field that reaches past the buffer, or whose offset and length would wrap around, is
// refused before a byte is touched; one that ends at the buffer's end is read.
TEST(Bytes, FieldsOutsideTheBufferThrowAndTouchNothing) {
  std::array<std::uint8_t, 6> bytes{1, 2, 3, 4, 5, 6};
  const ByteView view(bytes.data(), bytes.size());
  const MutableByteView place(bytes.data(), bytes.size());
  constexpr std::size_t kHuge = std::numeric_limits<std::size_t>::max();
  EXPECT_EQ(view.u16(4), 0x0605);
  EXPECT_THROW(view.u32(3), std::out_of_range);
  EXPECT_THROW(view.u8(6), std::out_of_range);
  EXPECT_THROW(view.slice(2, kHuge), std::out_of_range);
  EXPECT_THROW(place.putU16(5, 0xFFFF), std::out_of_range);
  EXPECT_THROW(place.slice(kHuge, 2), std::out_of_range);
  EXPECT_EQ(bytes, (std::array<std::uint8_t, 6>{1, 2, 3, 4, 5, 6}));
}

// Copies and fills of no bytes are fine anywhere up to the end, even with no buffer to copy to.
TEST(Bytes, EmptyCopiesAndFillsTouchNothing) {
  std::array<std::uint8_t, 2> bytes{7, 8};
  ByteView(bytes.data(), bytes.size()).copyTo(2, 0, nullptr);
  const MutableByteView place(bytes.data(), bytes.size());
  place.fill(2, 0, 0xFF);
  place.copyFrom(0, nullptr, 0);
  EXPECT_EQ(bytes, (std::array<std::uint8_t, 2>{7, 8}));
}

}  // namespace
}  // namespace orv
