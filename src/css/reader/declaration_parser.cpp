#include "css/reader/declaration_parser.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "css/reader/char_class.h"
#include "css/reader/shorthand_expansion.h"

namespace orv::css {
namespace {

// Every byte's classes in one table, so that one pass over a declaration decides each byte
// with a single load.
enum ByteClass : std::uint8_t { kName = 1, kValue = 2, kBlank = 4, kCapital = 8 };

constexpr std::array<std::uint8_t, 256> kClasses = [] {
  std::array<std::uint8_t, 256> classes{};
  for (int byte = 0; byte < 256; ++byte) {
    const char c = static_cast<char>(byte);
    classes[static_cast<std::size_t>(byte)] =
        static_cast<std::uint8_t>((reader::isNameChar(c) ? kName : 0) | (reader::isValueChar(c) ? kValue : 0) |
                                  (c == ' ' ? kBlank : 0) | (c >= 'A' && c <= 'Z' ? kCapital : 0));
  }
  return classes;
}();

std::uint8_t classOf(char c) { return kClasses[static_cast<unsigned char>(c)]; }

// The end of a name's run of bytes that starts at `at`, and whether it holds a capital.
struct NameRun {
  std::size_t end;
  bool capitals;
};

// Names run long enough for sixteen bytes at a time to pay while a whole window is left; the
// rest is read byte by byte.
NameRun scanName(std::string_view text, std::size_t at) {
  bool capitals = false;
#if defined(__SSE2__)
  const auto is = [](__m128i bytes, char c) { return _mm_cmpeq_epi8(bytes, _mm_set1_epi8(c)); };
  // Signed comparisons: bytes from 128 up are below every bound and so in no range.
  const auto inRange = [](__m128i of, char low, char high) {
    return _mm_and_si128(_mm_cmpgt_epi8(of, _mm_set1_epi8(static_cast<char>(low - 1))),
                         _mm_cmplt_epi8(of, _mm_set1_epi8(static_cast<char>(high + 1))));
  };
  while (text.size() - at >= 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
    const __m128i capitalBytes = inRange(bytes, 'A', 'Z');
    const __m128i inName =
        _mm_or_si128(_mm_or_si128(_mm_or_si128(capitalBytes, inRange(bytes, 'a', 'z')), inRange(bytes, '0', '9')),
                     _mm_or_si128(is(bytes, '-'), is(bytes, '*')));
    const auto stops = ~static_cast<unsigned>(_mm_movemask_epi8(inName)) & 0xFFFFu;
    const auto capitalBits = static_cast<unsigned>(_mm_movemask_epi8(capitalBytes));
    if (stops == 0) {
      capitals |= capitalBits != 0;
      at += 16;
      continue;
    }
    const auto length = static_cast<unsigned>(std::countr_zero(stops));
    capitals |= (capitalBits & ((1u << length) - 1)) != 0;
    return {at + length, capitals};
  }
#endif
  std::uint8_t seen = 0;
  while (at < text.size() && (classOf(text[at]) & kName) != 0) seen |= classOf(text[at++]);
  return {at, capitals || (seen & kCapital) != 0};
}

// Values are mostly short, and a byte-wise loop ends them sooner than windows would.
std::size_t valueRunEnd(std::string_view text, std::size_t at) {
  while (at < text.size() && (classOf(text[at]) & (kValue | kBlank)) != 0) ++at;
  return at;
}

std::size_t skipBlanks(std::string_view text, std::size_t at) {
  while (at < text.size() && text[at] == ' ') ++at;
  return at;
}

// Where the declaration that holds `at` ends: at its ";" or at the end of the block.
std::size_t endOfDeclaration(std::string_view block, std::size_t at) {
  return std::min(block.find(';', at), block.size());
}

// Whether the rest of a declaration, from a "!" on, is the priority marker: the "!", optional
// white space, "important" in any case, and nothing but white space after it.
bool isPriorityMarker(std::string_view rest) {
  constexpr std::string_view kWord = "important";
  std::size_t at = 1;
  while (at < rest.size() && isAsciiSpace(rest[at])) ++at;
  return equalsIgnoringAsciiCase(rest.substr(at, kWord.size()), kWord) &&
         trimTrailingSpace(rest.substr(at + kWord.size())).empty();
}

}  // namespace

bool DeclarationParser::ParseDeclarationBlock(std::string_view block, DeclarationList& into) {
  into.clear();
  if (block.empty()) return false;
  if (!observer_) {
    for (std::size_t at = 0; at < block.size();) at = readDeclaration<false>(block, at, into);
    return true;
  }
  for (std::size_t at = 0; at < block.size();) {
    const std::size_t first = into.size();
    const std::size_t next = readDeclaration<true>(block, at, into);
    const std::size_t start = skipBlanks(block, at), end = std::min(next - 1, block.size());
    const std::string_view text = start < end ? trimTrailingSpace(block.substr(start, end - start)) : "";
    if (!text.empty()) observer_->declaration(text, lastProperty_, lastValue_, into.items().subspan(first));
    at = next;
  }
  return true;
}

template <bool kObserved>
std::size_t DeclarationParser::readDeclaration(std::string_view block, std::size_t at, DeclarationList& into) {
  // A declaration runs to its ";" or to the end of the block; no quote protects a ";".
  if constexpr (kObserved) {
    lastProperty_ = kNoProperty;
    lastValue_ = {};
  }
  if (const PropertyId property = readProperty(block, at); property != kNoProperty) {
    bool important = false;
    const std::string_view value = readValue(block, at, important);
    if constexpr (kObserved) {
      lastProperty_ = property;
      lastValue_ = value;
    }
    if (value.empty()) return at + 1;
    if (!important) {
      ExpandDeclaration(into, property, value);
    } else {
      const std::size_t first = into.size();
      ExpandDeclaration(into, property, value);
      into.markImportantFrom(first);
    }
  }
  return at + 1;
}

PropertyId DeclarationParser::readProperty(std::string_view block, std::size_t& at) {
  // Most names stand as they are between blanks, in lower case, and are looked up in place.
  const std::size_t start = skipBlanks(block, at);
  const NameRun run = scanName(block, start);
  bool capitals = run.capitals;
  std::string_view name = block.substr(start, run.end - start);
  at = skipBlanks(block, run.end);
  if (at == block.size() || block[at] != ':') {
    // Only the first ":" separates; before it every character of no name class is dropped.
    name_.assign(name);
    for (; at < block.size() && block[at] != ':' && block[at] != ';'; ++at) {
      if ((classOf(block[at]) & kName) != 0) {
        name_ += block[at];
        capitals |= (classOf(block[at]) & kCapital) != 0;
      }
    }
    if (at == block.size() || block[at] == ';') return kNoProperty;
    name = name_;
  }
  ++at;
  const PropertyId property = capitals ? PropertyIdOf(name).value_or(kNoProperty) : propertyIdOfLowerCase(name);
  // An unknown name drops the declaration whatever its value, so the value is not read.
  if (property == kNoProperty) at = endOfDeclaration(block, at);
  return property;
}

std::string_view DeclarationParser::readValue(std::string_view block, std::size_t& at, bool& important) {
  // Most values hold value characters and blanks only and are their own text, less the
  // leading blanks; the rest is collected from the first byte that needs changing on.
  const std::size_t start = skipBlanks(block, at);
  at = valueRunEnd(block, start);
  if (at == block.size() || block[at] == ';') return block.substr(start, at - start);
  value_.assign(block.substr(start, at - start));
  while (at < block.size() && block[at] != ';') {
    if (block[at] == '!') {
      const std::size_t end = endOfDeclaration(block, at);
      if (isPriorityMarker(block.substr(at, end - at))) {
        // The marker goes, and with it the blanks in front of it.
        important = true;
        at = end;
        return trimTrailingSpace(value_);
      }
    }
    // Here block[at] is dropped, or a white-space character that stands as one blank.
    if (isAsciiSpace(block[at]) && !value_.empty()) value_ += ' ';
    std::size_t run = ++at;
    at = valueRunEnd(block, at);
    if (value_.empty()) run = skipBlanks(block.substr(0, at), run);
    value_.append(block.substr(run, at - run));
  }
  return value_;
}

}  // namespace orv::css
