#include "css/values/color_names.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "css/model/ascii.h"
#include "css/model/keyword_hash.h"
#include "platform/platform.h"

namespace orv::css {
namespace {

// The named colours, then the system colours.
constexpr std::pair<std::string_view, std::string_view> kNamedColors[] = {
#define ORV_NAMED_COLOR(keyword, value) {keyword, value},
#define ORV_SYSTEM_COLOR(keyword, index)
#include "css/values/color_names.def"
#undef ORV_SYSTEM_COLOR
#undef ORV_NAMED_COLOR
};

constexpr std::pair<std::string_view, int> kSystemColors[] = {
#define ORV_NAMED_COLOR(keyword, value)
#define ORV_SYSTEM_COLOR(keyword, index) {keyword, index},
#include "css/values/color_names.def"
#undef ORV_SYSTEM_COLOR
#undef ORV_NAMED_COLOR
};

// 147 named colours and 26 system colours, so the system colours begin at row 147 with
// "activeborder". Row 173, one past the last keyword, stands for no match.
constexpr std::size_t kEntryCount = std::size(kNamedColors) + std::size(kSystemColors);
static_assert(kEntryCount == 173);

// The keywords in table order: the named colours, then the system colours.
constexpr std::array<std::string_view, kEntryCount> kKeywords = [] {
  std::array<std::string_view, kEntryCount> keywords{};
  std::size_t next = 0;
  // The order of these two loops is the row numbering, and the constructor of ColorNameTable walks
  // the tables in the same order. Swapping them in one place only would give keywords the colours
  // of others. An index past the array would stop the build, as this runs in a constant
  // expression.
  for (const auto& [keyword, value] : kNamedColors) keywords[next++] = keyword;
  for (const auto& [keyword, index] : kSystemColors) keywords[next++] = keyword;
  return keywords;
}();

// The cast to unsigned char comes before the widening: where char is signed, a byte such as 0xE9
// would otherwise extend to ones in all the higher bits and spoil every field above its own in the
// key.
constexpr std::uint64_t byteAt(std::string_view text, std::size_t at) { return static_cast<unsigned char>(text[at]); }

// The bytes that tell the colour keywords apart: the length, the first two bytes, the last
// three and the sixth (or the last, in a shorter keyword).
constexpr std::uint64_t colorKey(std::string_view text) {
  // Each item has eight bits of its own, the length lowest. The text needs at least three
  // characters, as size() - 3 wraps round below that; the shortest keywords, "red" and "tan", just
  // meet it. For "red" the sixth byte falls back to index 2, the "d", and the key is
  // 0x64726564657203.
  return text.size() | byteAt(text, 0) << 8 | byteAt(text, 1) << 16 | byteAt(text, text.size() - 1) << 24 |
         byteAt(text, text.size() - 2) << 32 | byteAt(text, text.size() - 3) << 40 |
         byteAt(text, std::min<std::size_t>(5, text.size() - 1)) << 48;
}

constexpr PerfectHash<kKeywords, 12, colorKey> kColorHash{};

// Built once when the library is loaded, so that the system colours are those of that moment;
// read-only afterwards. Each keyword's colour sits in the row its hash finds.
class ColorNameTable {
 public:
  ColorNameTable() {
    std::size_t next = 0;
    // The values must stay in the "#" form: ParseColor looks any plain word up through
    // findColorName, which would read this table while it is still being filled. The first digit
    // pair lands in the low byte, so "#f0f8ff" is stored as 0xFFF8F0.
    for (const auto& [keyword, value] : kNamedColors) colors_[next++] = ParseColor(value).color;
    // The mask keeps the 24 colour bits, so a system colour is never negative and cannot be
    // mistaken for kNoColor.
    for (const auto& [keyword, index] : kSystemColors)
      colors_[next++] = static_cast<std::int32_t>(platform::sysColor(index) & 0xFFFFFFu);
    // The array starts out as zeros, and zero is black; without this line an unknown word would
    // count as black.
    colors_[kEntryCount] = kNoColor;
  }

  // Needs no test for a miss, as the row for no match is read like any other. The text must
  // already be lower case, like the keywords it is compared with.
  std::int32_t find(std::string_view lowered) const { return colors_[kColorHash.find(lowered)]; }

 private:
  // One more row, kNoColor, for the row the hash gives when the text is no keyword.
  std::array<std::int32_t, kEntryCount + 1> colors_{};
};

// Filled during static initialisation, so lookups belong after it: an earlier one, from a static
// initialiser in another file, could still find zeros.
const ColorNameTable kColorNameTable;

}  // namespace

std::int32_t findColorName(std::string_view text) {
  // A compile-time constant because it is also the size argument of the buffer below. The longest
  // keyword is "lightgoldenrodyellow" with 20 letters.
  constexpr std::size_t kLongest = kColorHash.longest();
  // Has to come before the lowering, so that no text longer than the buffer's size reaches it; a
  // longer text cannot be a keyword anyway.
  if (text.size() > kLongest) return kNoColor;
  // The buffer is a temporary that lives until the end of this statement, which covers the whole
  // lookup; its view must not be kept beyond that. "Gold" is looked up as "gold" and gives
  // 0x00D7FF, from "#ffd700".
  return kColorNameTable.find(LoweredBuffer<kLongest>(text).view());
}

}  // namespace orv::css
