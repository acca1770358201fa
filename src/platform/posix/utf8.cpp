#include "platform/posix/utf8.h"

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace orv::platform::posix {
namespace {

constexpr char16_t kReplacement = 0xFFFD;

struct Lead {
  std::uint8_t continuations;  // bytes that follow the lead; 0 for a byte that begins nothing
  std::uint8_t low, high;      // the range of the byte after the lead
};

// The well-formed sequences: a lead's first continuation byte is narrowed where the wider range
// would allow overlong forms (E0, F0), surrogates (ED) or values beyond U+10FFFF (F4).
constexpr Lead leadOf(std::uint8_t byte) {
  if (byte >= 0xC2 && byte <= 0xDF) return {1, 0x80, 0xBF};
  if (byte == 0xE0) return {2, 0xA0, 0xBF};
  if (byte == 0xED) return {2, 0x80, 0x9F};
  if (byte >= 0xE1 && byte <= 0xEF) return {2, 0x80, 0xBF};
  if (byte == 0xF0) return {3, 0x90, 0xBF};
  if (byte >= 0xF1 && byte <= 0xF3) return {3, 0x80, 0xBF};
  if (byte == 0xF4) return {3, 0x80, 0x8F};
  return {0, 0, 0};
}

constexpr bool isContinuation(std::uint8_t byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

std::size_t utf8ToUnits(const char* bytes, std::size_t count, char16_t* units) {
  char16_t* const start = units;
  const auto byteAt = [bytes](std::size_t at) { return static_cast<std::uint8_t>(bytes[at]); };
  for (std::size_t at = 0; at < count;) {
#if defined(__SSE2__)
    // Sixteen bytes of ASCII at a time, each its own unit.
    if (count - at >= 16) {
      const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at));
      if (_mm_movemask_epi8(chunk) == 0) {
        const __m128i zero = _mm_setzero_si128();
        _mm_storeu_si128(reinterpret_cast<__m128i*>(units), _mm_unpacklo_epi8(chunk, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(units + 8), _mm_unpackhi_epi8(chunk, zero));
        units += 16;
        at += 16;
        continue;
      }
    }
#endif
    const std::uint8_t first = byteAt(at++);
    if (first < 0x80) {
      *units++ = first;
      continue;
    }
    const Lead lead = leadOf(first);
    // A byte missing at the end of the text counts as one that does not fit.
    if (lead.continuations == 0 || at == count || !isContinuation(byteAt(at))) {
      *units++ = kReplacement;
      continue;
    }
    const std::uint8_t second = byteAt(at++);
    if (second < lead.low || second > lead.high) {
      *units++ = kReplacement;
      continue;
    }
    const auto leadBits = static_cast<std::uint32_t>(first & (0x7F >> (lead.continuations + 1)));
    std::uint32_t value = (leadBits << 6) | (second & 0x3Fu);
    bool complete = true;
    for (std::uint8_t more = 1; more < lead.continuations; ++more) {
      if (at == count || !isContinuation(byteAt(at))) {
        complete = false;
        break;
      }
      value = (value << 6) | (byteAt(at++) & 0x3Fu);
    }
    if (!complete) {
      *units++ = kReplacement;
    } else if (value < 0x10000) {
      *units++ = static_cast<char16_t>(value);
    } else {
      value -= 0x10000;
      *units++ = static_cast<char16_t>(0xD800 | (value >> 10));
      *units++ = static_cast<char16_t>(0xDC00 | (value & 0x3FF));
    }
  }
  return static_cast<std::size_t>(units - start);
}

}  // namespace orv::platform::posix
