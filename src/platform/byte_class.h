#pragma once
// Classes of bytes, each written once for both ways of finding its members: the plain code
// asks whether a byte is in the class, and the sixteen-byte loops compare a whole window of
// bytes with the same class. The loops are built where the compiler offers SSE2 and the build
// does not ask for the plain code alone (ORVCSS_PLAIN), which keeps the plain code tested.
#include <array>
#include <cstddef>

#if defined(__SSE2__) && !defined(ORVCSS_PLAIN)
#define ORV_SIXTEEN_BYTE_LOOPS 1
#include <emmintrin.h>
#else
#define ORV_SIXTEEN_BYTE_LOOPS 0
#endif

namespace orv::platform {

// The bytes from First to Last.
template <unsigned char First, unsigned char Last = First>
struct ByteRange {
  static_assert(First <= Last);
  // In the form the compiler turns into the fewest instructions: a single byte compared as
  // a char (a few of them become one bit test), a range as one unsigned comparison.
  static constexpr bool contains(char c) {
    if constexpr (First == Last)
      return c == static_cast<char>(First);
    else
      return static_cast<unsigned char>(static_cast<unsigned char>(c) - First) <= Last - First;
  }

#if ORV_SIXTEEN_BYTE_LOOPS
  // The high bit set in each byte of the window that lies in the range, by the fewest
  // operations the range's shape allows.
  static __m128i membersOf(__m128i window) {
    constexpr unsigned kSpan = Last - First;
    const auto bytes = [](unsigned value) { return _mm_set1_epi8(static_cast<char>(value)); };
    if constexpr (First == 0x80 && Last == 0xFF) {
      return window;  // the bytes whose high bit is set
    } else if constexpr (kSpan == 0) {
      return _mm_cmpeq_epi8(window, bytes(First));
    } else if constexpr (First == 0) {
      return _mm_cmpeq_epi8(_mm_max_epu8(window, bytes(Last)), bytes(Last));
    } else if constexpr ((kSpan & (kSpan + 1)) == 0 && (First & kSpan) == 0) {
      // An aligned block of a power of two: its bytes share their high bits.
      return _mm_cmpeq_epi8(_mm_and_si128(window, bytes(~kSpan & 0xFFu)), bytes(First));
    } else {
      const __m128i shifted = _mm_sub_epi8(window, bytes(First));
      return _mm_cmpeq_epi8(_mm_max_epu8(shifted, bytes(kSpan)), bytes(kSpan));
    }
  }
#endif
};

// One character's byte.
template <char C>
using CharByte = ByteRange<static_cast<unsigned char>(C)>;

// The bytes of any of the ranges.
template <typename FirstRange, typename... Ranges>
struct ByteClass {
  static constexpr bool contains(char c) { return FirstRange::contains(c) || (Ranges::contains(c) || ...); }

  // This class and the bytes of more ranges.
  template <typename... More>
  using With = ByteClass<FirstRange, Ranges..., More...>;

  // The class as a table of 256 flags, for the plain code's loops.
  static constexpr std::array<bool, 256> kTable = [] {
    std::array<bool, 256> table{};
    for (std::size_t byte = 0; byte < table.size(); ++byte) table[byte] = contains(static_cast<char>(byte));
    return table;
  }();

#if ORV_SIXTEEN_BYTE_LOOPS
  static __m128i membersOf(__m128i window) {
    __m128i members = FirstRange::membersOf(window);
    ((members = _mm_or_si128(members, Ranges::membersOf(window))), ...);
    return members;
  }
  // Bit i set when byte i of the window is in the class.
  static unsigned maskOf(__m128i window) { return static_cast<unsigned>(_mm_movemask_epi8(membersOf(window))); }
#endif
};

}  // namespace orv::platform
