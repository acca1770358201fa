#include "css/reader/selector_parser.h"

#include <array>
#include <bit>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "css/model/stylesheet.h"
#include "css/reader/char_class.h"

namespace orv::css {
namespace {

using reader::isControl;

// What a byte of a group is to the compaction. Control characters are left out, so the blank is
// the only white space there is.
enum GroupByte : std::uint8_t { kPlain, kControl, kBlank, kCombinator, kComma };

constexpr std::array<GroupByte, 256> kGroupBytes = [] {
  std::array<GroupByte, 256> classes{};
  for (std::size_t byte = 0; byte < 256; ++byte) {
    const char c = static_cast<char>(byte);
    classes[byte] = isControl(c)             ? kControl
                    : c == ' '               ? kBlank
                    : c == ','               ? kComma
                    : (c == '>' || c == '+') ? kCombinator
                                             : kPlain;
  }
  return classes;
}();

GroupByte classOf(char c) { return kGroupBytes[static_cast<unsigned char>(c)]; }

// Copies the run of plain bytes from `from` on and returns its length: whole 16-byte windows at
// a time, then byte by byte within the last 16 bytes of the group. A window is stored whole,
// which stays inside the room, as the room is as long as the group and `to` never gets ahead
// of `from`.
std::size_t copyPlainRun(const char* from, const char* end, char* to) {
  std::size_t copied = 0;
#if defined(__SSE2__)
  const __m128i blank = _mm_set1_epi8(' ');
  const auto is = [](__m128i bytes, char c) { return _mm_cmpeq_epi8(bytes, _mm_set1_epi8(c)); };
  while (static_cast<std::size_t>(end - from) - copied >= 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + copied));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + copied), bytes);
    // The control characters and the blank are the bytes up to the blank.
    __m128i special = _mm_cmpeq_epi8(_mm_max_epu8(bytes, blank), blank);
    special = _mm_or_si128(special, is(bytes, 127));
    special = _mm_or_si128(special, is(bytes, ','));
    special = _mm_or_si128(special, _mm_or_si128(is(bytes, '>'), is(bytes, '+')));
    const auto mask = static_cast<unsigned>(_mm_movemask_epi8(special));
    if (mask != 0) return copied + static_cast<std::size_t>(std::countr_zero(mask));
    copied += 16;
  }
#endif
  for (; from + copied != end && classOf(from[copied]) == kPlain; ++copied) to[copied] = from[copied];
  return copied;
}

struct Part {
  const char* stop;  // the comma that ends the part, or the end of the group
  char* end;         // of the compacted text
  bool kept;         // false when the part held nothing but control characters
};

// Copies one part of a group, from `from` up to the next comma, to `to`, without its control
// characters and compacted in the same pass: a blank is kept when it is the first of a run and
// follows no combinator, and one kept right before a combinator is taken back; leading blanks
// are left out and a trailing one is taken back at the end.
Part NormaliseSelector(const char* from, const char* end, char* to) {
  char* const start = to;
  std::size_t leadingBlanks = 0;
  bool keepBlank = false;
  for (;;) {
    const std::size_t plain = copyPlainRun(from, end, to);
    from += plain;
    to += plain;
    if (plain != 0) keepBlank = true;
    if (from == end) break;
    const char c = *from;
    const GroupByte kind = classOf(c);
    if (kind == kComma) break;
    ++from;
    switch (kind) {
      case kBlank:
        if (keepBlank) {
          *to++ = c;
        } else if (to == start) {
          ++leadingBlanks;
        }
        keepBlank = false;
        break;
      case kCombinator:
        if (to != start && to[-1] == ' ') --to;
        *to++ = c;
        keepBlank = false;
        break;
      default:  // a control character, dropped (copyPlainRun took plain bytes, and a comma ended the loop)
        break;
    }
  }
  if (to != start) {
    if (to[-1] == ' ') --to;
    return {from, to, true};
  }
  // Blanks alone: a single one stays as it is, more of them trim to the empty text.
  if (leadingBlanks == 1) *to++ = ' ';
  return {from, to, leadingBlanks != 0};
}

}  // namespace

bool SelectorParser::ParseSelectorGroup(std::string_view group, SelectorList& into) {
  into.clear();
  if (group.empty()) return false;
  // The texts go straight into the arena, into room for the whole group, as no part grows.
  char* const room = static_cast<char*>(arena_.allocate(group.size(), 1));
  char* to = room;
  const char* from = group.data();
  const char* const end = from + group.size();
  for (;;) {
    const Part part = NormaliseSelector(from, end, to);
    // Empty parts (",," or a trailing comma) are skipped; a part of blanks is not.
    if (part.kept)
      into.push_back(
          StyleFactory::instance().createSelector(std::string_view(to, static_cast<std::size_t>(part.end - to))));
    to = part.end;
    if (part.stop == end) break;
    from = part.stop + 1;
  }
  arena_.giveBack(to);
  return true;
}

}  // namespace orv::css
