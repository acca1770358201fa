#include "css/reader/selector_parser.h"

#include <algorithm>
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

// The first byte from `from` on that is one of Cs, or `end`. Bytes from `readable` on may be
// read, so that the last bytes before `end` are looked at in one window too when a window
// ending there begins at or after `readable`.
template <char... Cs>
const char* firstOf(const char* from, const char* end, const char* readable) {
#if defined(__SSE2__)
  const auto found = [](const char* at) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    __m128i any = _mm_setzero_si128();
    ((any = _mm_or_si128(any, _mm_cmpeq_epi8(bytes, _mm_set1_epi8(Cs)))), ...);
    return static_cast<unsigned>(_mm_movemask_epi8(any));
  };
  while (end - from >= 16) {
    if (const unsigned mask = found(from); mask != 0) return from + std::countr_zero(mask);
    from += 16;
  }
  if (from != end && end - readable >= 16) {
    // The window ends at `end`; its bytes before `from` do not count.
    const auto before = static_cast<unsigned>(16 - (end - from));
    const unsigned mask = found(end - 16) >> before;
    return mask != 0 ? from + std::countr_zero(mask) : end;
  }
#endif
  while (from != end && ((*from != Cs) && ...)) ++from;
  return from;
}

// Where a part stands in the brackets, parentheses and quoted strings it has opened: a comma
// separates selectors only outside all of them. One never closed keeps the rest of the group in
// the part. It reads the part's compacted text, in which no control character is left.
class Nesting {
 public:
  // Bytes from `readable` on may be read.
  explicit Nesting(const char* readable) : readable_(readable) {}

  bool outside() const { return parentheses_ == 0 && brackets_ == 0 && quote_ == 0; }

  // Takes the text from `from` to `end`, which follows the text taken before.
  void take(const char* from, const char* end) {
    if (escaped_ && from != end) {
      ++from;
      escaped_ = false;
    }
    while (from != end) {
      if (quote_ != 0) {
        from = afterString(from, end);
        continue;
      }
      // Outside everything, only what opens something changes anything.
      from = parentheses_ == 0 && brackets_ == 0 ? firstOf<'(', '[', '"', '\''>(from, end, readable_)
                                                 : firstOf<'(', '[', '"', '\'', ')', ']'>(from, end, readable_);
      if (from == end) break;
      switch (*from++) {
        case '(':
          ++parentheses_;
          break;
        case '[':
          ++brackets_;
          break;
        case ')':
          closeOne(parentheses_);
          break;
        case ']':
          closeOne(brackets_);
          break;
        default:
          quote_ = from[-1];
          break;
      }
    }
  }

 private:
  // A closer nothing opened is an ordinary character.
  static void closeOne(std::size_t& open) {
    if (open != 0) --open;
  }

  // Past the quote that closes the string, or `end`. A backslash takes the next character with
  // it, so a quote there closes nothing.
  const char* afterString(const char* from, const char* end) {
    for (;;) {
      from = quote_ == '"' ? firstOf<'"', '\\'>(from, end, readable_) : firstOf<'\'', '\\'>(from, end, readable_);
      if (from == end) return end;
      if (*from == quote_) {
        quote_ = 0;
        return from + 1;
      }
      if (++from == end) {
        escaped_ = true;
        return end;
      }
      ++from;
    }
  }

  const char* readable_;
  std::size_t parentheses_ = 0;
  std::size_t brackets_ = 0;
  char quote_ = 0;
  bool escaped_ = false;  // the text taken so far ends with a backslash in a string
};

struct Part {
  const char* stop;  // the comma that ends the part, or the end of the group
  char* end;         // of the compacted text
  bool kept;         // false when the part held nothing but control characters
};

// Copies one part of a group, from `from` up to the next comma that stands outside brackets,
// parentheses and quotes, to `to`, without its control characters and compacted in the same
// pass: a blank is kept when it is the first of a run and follows no combinator, and one kept
// right before a combinator is taken back; leading blanks are left out and a trailing one is
// taken back at the end. Bytes of the room from `room` on may be read.
Part NormaliseSelector(const char* from, const char* end, char* to, const char* room) {
  char* const start = to;
  std::size_t leadingBlanks = 0;
  // Most parts after the first begin with the blank of a line break after the comma.
  for (; from != end && *from == ' '; ++from) ++leadingBlanks;
  bool keepBlank = false;
  Nesting nesting(room);
  const char* looked = start;  // the compacted text up to here has been given to `nesting`
  for (;;) {
    const std::size_t plain = copyPlainRun(from, end, to);
    from += plain;
    to += plain;
    if (plain != 0) keepBlank = true;
    if (from == end) break;
    const char c = *from;
    const GroupByte kind = classOf(c);
    if (kind == kComma) {
      // Whether it separates depends on what the text before it opened and closed, which is
      // looked at only here. A blank taken back before a combinator may leave `to` one byte
      // behind what was looked at; the combinator put in its place changes no nesting.
      nesting.take(std::min<const char*>(looked, to), to);
      looked = to;
      if (nesting.outside()) break;
    }
    ++from;
    switch (kind) {
      case kComma:
        *to++ = c;
        keepBlank = true;
        break;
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
      default:  // a control character, dropped (copyPlainRun took the plain bytes)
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
    const Part part = NormaliseSelector(from, end, to, room);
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
