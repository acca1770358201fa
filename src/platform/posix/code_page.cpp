// Text conversion with the ANSI code page and from UTF-8, with the calling conventions of
// WideCharToMultiByte and MultiByteToWideChar: a source length of -1 means "up to and
// including the terminating zero"; an output size of 0 asks for the size needed; the result
// is 0 on failure, in particular when the output does not fit (nothing is written then).
#include <algorithm>
#include <atomic>
#include <climits>
#include <optional>
#include <string>

#include "platform/byte_class.h"
#include "platform/platform.h"
#include "platform/posix/code_page_1252.h"
#include "platform/posix/code_page_iconv.h"
#include "platform/posix/posix_host.h"
#include "platform/posix/utf8.h"

namespace orv::platform {
namespace {

constexpr unsigned kDefaultCodePage = 1252;

std::atomic<unsigned> ansiCodePage{kDefaultCodePage};

// What a conversion producing `needed` units answers for a target of targetSize units, and
// whether it writes them.
struct Outcome {
  int result;
  bool write;
};

Outcome outcomeFor(std::size_t needed, int targetSize) {
  // untestable: more than 2^31 units, beyond any test, as the text to give them would be
  if (needed > static_cast<std::size_t>(INT_MAX)) return {0, false};
  const int count = static_cast<int>(needed);
  if (targetSize == 0) return {count, false};
  if (count > targetSize) return {0, false};
  return {count, true};
}

// Copies converted units to the target when they fit, as the conventions say.
template <typename Text, typename Target>
int written(const Text& converted, Target* target, int targetSize) {
  const Outcome outcome = outcomeFor(converted.size(), targetSize);
  if (outcome.write) converted.copy(target, converted.size());
  return outcome.result;
}

// What every conversion does first: refuse the arguments the system refuses, and find the
// source's length; convertAll (source, count) converts and gives the answer.
template <typename Source, typename Target, typename ConvertAll>
int withConventions(const Source* source, int length, Target* target, int targetSize, ConvertAll convertAll) {
  if (source == nullptr || length == 0 || length < -1) return 0;
  if (targetSize < 0 || (targetSize > 0 && target == nullptr)) return 0;
  const std::size_t count =
      length == -1 ? std::char_traits<Source>::length(source) + 1 : static_cast<std::size_t>(length);
  return convertAll(source, count);
}

// Both directions. Code page 1252 converts unit by unit through its table (the size is known
// before converting, and nothing is allocated): tableMap (source, count, target) converts
// count units. Any other goes through iconv.
template <typename Source, typename Target, typename TableMap, typename IconvConvert>
int convert(const Source* source, int length, Target* target, int targetSize, TableMap tableMap,
            IconvConvert iconvConvert) {
  return withConventions(source, length, target, targetSize, [&](const Source* from, std::size_t count) {
    const unsigned codePage = ansiCodePage.load();
    if (codePage == kDefaultCodePage) {
      const Outcome outcome = outcomeFor(count, targetSize);
      if (outcome.write) tableMap(from, count, target);
      return outcome.result;
    }
    const auto converted = iconvConvert(codePage, from, count);
    // untestable: only a code page iconv knows can be set, and its converters stay open
    if (!converted) return 0;
    return written(*converted, target, targetSize);
  });
}

void ansiOf1252(const char16_t* units, std::size_t count, char* bytes) {
  const auto byteOf = [](char16_t unit) {
    const int byte = posix::cp1252FromUnit(unit);
    return static_cast<char>(byte < 0 ? '?' : byte);
  };
  std::size_t at = 0;
#if ORV_SIXTEEN_BYTE_LOOPS
  // Sixteen units at a time: units below 0x80 are their own bytes, and a chunk holding another
  // is converted unit by unit.
  const __m128i beyondAscii = _mm_set1_epi16(static_cast<short>(0xFF80));
  for (; count - at >= 16; at += 16) {
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + at));
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + at + 8));
    const __m128i beyond = _mm_and_si128(_mm_or_si128(low, high), beyondAscii);
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(beyond, _mm_setzero_si128())) != 0xFFFF) {
      std::transform(units + at, units + at + 16, bytes + at, byteOf);
      continue;
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes + at), _mm_packus_epi16(low, high));
  }
#endif
  std::transform(units + at, units + count, bytes + at, byteOf);
}

}  // namespace

bool posix::setAnsiCodePage(unsigned codePage) {
  if (codePage != kDefaultCodePage && !iconvKnows(codePage)) return false;
  ansiCodePage.store(codePage);
  return true;
}

unsigned currentAnsiCodePage() { return ansiCodePage.load(); }

int wideToAnsi(const char16_t* source, int units, char* target, int targetBytes) {
  return convert(source, units, target, targetBytes, ansiOf1252, posix::iconvWideToAnsi);
}

int ansiToWide(const char* source, int bytes, char16_t* target, int targetUnits) {
  return convert(source, bytes, target, targetUnits, posix::cp1252ToUnits, posix::iconvAnsiToWide);
}

int utf8ToWide(const char* source, int bytes, char16_t* target, int targetUnits) {
  return withConventions(source, bytes, target, targetUnits, [&](const char* from, std::size_t count) {
    // No sequence gives more units than it has bytes, so a target that large takes them at once.
    if (count <= static_cast<std::size_t>(targetUnits))
      return static_cast<int>(posix::utf8ToUnits(from, count, target));
    std::u16string units(count, u'\0');
    units.resize(posix::utf8ToUnits(from, count, units.data()));
    return written(units, target, targetUnits);
  });
}

}  // namespace orv::platform
