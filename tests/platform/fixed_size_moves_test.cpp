/*
 * Checks that copying and clearing a size fixed at compile time touch exactly their bytes, by
 * running both in the middle of a guarded buffer and comparing it byte by byte.
 */
#include "platform/fixed_size_moves.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace orv::platform {
namespace {

// Sizes of one piece, of whole pieces, and of pieces and a part, the last piece overlapping.
template <std::size_t Size>
void checkSize() {
  SCOPED_TRACE(Size);
  constexpr std::size_t kGuard = 8;
  std::array<std::uint8_t, Size> source{};
  // Neighbouring bytes differ by 7, so a piece copied to a wrong offset shows.
  for (std::size_t i = 0; i < Size; ++i) source[i] = static_cast<std::uint8_t>(i * 7 + 1);
  std::array<std::uint8_t, Size + 2 * kGuard> target;
  target.fill(0xEE);
  copyFixedSize<Size>(target.data() + kGuard, source.data());
  for (std::size_t i = 0; i < target.size(); ++i) {
    const bool inside = i >= kGuard && i < kGuard + Size;
    EXPECT_EQ(target[i], inside ? source[i - kGuard] : 0xEE) << "byte " << i;
  }
  // The target still holds the copied pattern here, so a byte the clear misses stays visible.
  clearFixedSize<Size>(target.data() + kGuard);
  for (std::size_t i = 0; i < target.size(); ++i) {
    const bool inside = i >= kGuard && i < kGuard + Size;
    EXPECT_EQ(target[i], inside ? 0 : 0xEE) << "byte " << i;
  }
}

TEST(FixedSizeMoves, CopyAndClearExactlyTheirBytes) {
  checkSize<16>();
  checkSize<17>();
  checkSize<31>();
  checkSize<32>();
  checkSize<103>();
  checkSize<274>();
}

}  // namespace
}  // namespace orv::platform
