#include "platform/posix/code_page_1252.h"

namespace orv::platform::posix {

void cp1252ToUnits(const char* bytes, std::size_t count, char16_t* units) {
  std::size_t at = 0;
#if ORV_SIXTEEN_BYTE_LOOPS
  // Sixteen bytes at a time: bytes outside the high controls are their own units, and a chunk
  // holding one of those goes through the table.
  const __m128i zero = _mm_setzero_si128();
  for (; count - at >= 16; at += 16) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at));
    if (Cp1252HighControls::maskOf(chunk) != 0) {
      for (std::size_t i = at; i < at + 16; ++i) units[i] = cp1252ToUnit(static_cast<std::uint8_t>(bytes[i]));
      continue;
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(units + at), _mm_unpacklo_epi8(chunk, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(units + at + 8), _mm_unpackhi_epi8(chunk, zero));
  }
#endif
  for (; at < count; ++at) units[at] = cp1252ToUnit(static_cast<std::uint8_t>(bytes[at]));
}

}  // namespace orv::platform::posix
