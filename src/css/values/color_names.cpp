/*
 * Turns a colour keyword into its packed colour with a single hash lookup. The keywords of both
 * tables are joined into one list at compile time and a perfect hash is built over it; at load
 * time an array of colours is filled in the same order. A lookup lowers the text, hashes it to a
 * row and returns the colour stored there. It all rests on the keyword list and the colour array
 * agreeing row by row, so a change to the order of one must be made in the other.
 */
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

// The extended colour keywords with both the gray and the grey spellings, sorted. Two values
// differ from the usual ones and are kept as they are: mediumpurple and palevioletred.
constexpr std::pair<std::string_view, std::string_view> kNamedColors[] = {
    {"aliceblue", "#f0f8ff"},
    {"antiquewhite", "#faebd7"},
    {"aqua", "#00ffff"},
    {"aquamarine", "#7fffd4"},
    {"azure", "#f0ffff"},
    {"beige", "#f5f5dc"},
    {"bisque", "#ffe4c4"},
    {"black", "#000000"},
    {"blanchedalmond", "#ffebcd"},
    {"blue", "#0000ff"},
    {"blueviolet", "#8a2be2"},
    {"brown", "#a52a2a"},
    {"burlywood", "#deb887"},
    {"cadetblue", "#5f9ea0"},
    {"chartreuse", "#7fff00"},
    {"chocolate", "#d2691e"},
    {"coral", "#ff7f50"},
    {"cornflowerblue", "#6495ed"},
    {"cornsilk", "#fff8dc"},
    {"crimson", "#dc143c"},
    {"cyan", "#00ffff"},
    {"darkblue", "#00008b"},
    {"darkcyan", "#008b8b"},
    {"darkgoldenrod", "#b8860b"},
    {"darkgray", "#a9a9a9"},
    {"darkgreen", "#006400"},
    {"darkgrey", "#a9a9a9"},
    {"darkkhaki", "#bdb76b"},
    {"darkmagenta", "#8b008b"},
    {"darkolivegreen", "#556b2f"},
    {"darkorange", "#ff8c00"},
    {"darkorchid", "#9932cc"},
    {"darkred", "#8b0000"},
    {"darksalmon", "#e9967a"},
    {"darkseagreen", "#8fbc8f"},
    {"darkslateblue", "#483d8b"},
    {"darkslategray", "#2f4f4f"},
    {"darkslategrey", "#2f4f4f"},
    {"darkturquoise", "#00ced1"},
    {"darkviolet", "#9400d3"},
    {"deeppink", "#ff1493"},
    {"deepskyblue", "#00bfff"},
    {"dimgray", "#696969"},
    {"dimgrey", "#696969"},
    {"dodgerblue", "#1e90ff"},
    {"firebrick", "#b22222"},
    {"floralwhite", "#fffaf0"},
    {"forestgreen", "#228b22"},
    {"fuchsia", "#ff00ff"},
    {"gainsboro", "#dcdcdc"},
    {"ghostwhite", "#f8f8ff"},
    {"gold", "#ffd700"},
    {"goldenrod", "#daa520"},
    {"gray", "#808080"},
    {"green", "#008000"},
    {"greenyellow", "#adff2f"},
    {"grey", "#808080"},
    {"honeydew", "#f0fff0"},
    {"hotpink", "#ff69b4"},
    {"indianred", "#cd5c5c"},
    {"indigo", "#4b0082"},
    {"ivory", "#fffff0"},
    {"khaki", "#f0e68c"},
    {"lavender", "#e6e6fa"},
    {"lavenderblush", "#fff0f5"},
    {"lawngreen", "#7cfc00"},
    {"lemonchiffon", "#fffacd"},
    {"lightblue", "#add8e6"},
    {"lightcoral", "#f08080"},
    {"lightcyan", "#e0ffff"},
    {"lightgoldenrodyellow", "#fafad2"},
    {"lightgray", "#d3d3d3"},
    {"lightgreen", "#90ee90"},
    {"lightgrey", "#d3d3d3"},
    {"lightpink", "#ffb6c1"},
    {"lightsalmon", "#ffa07a"},
    {"lightseagreen", "#20b2aa"},
    {"lightskyblue", "#87cefa"},
    {"lightslategray", "#778899"},
    {"lightslategrey", "#778899"},
    {"lightsteelblue", "#b0c4de"},
    {"lightyellow", "#ffffe0"},
    {"lime", "#00ff00"},
    {"limegreen", "#32cd32"},
    {"linen", "#faf0e6"},
    {"magenta", "#ff00ff"},
    {"maroon", "#800000"},
    {"mediumaquamarine", "#66cdaa"},
    {"mediumblue", "#0000cd"},
    {"mediumorchid", "#ba55d3"},
    {"mediumpurple", "#9370d8"},
    {"mediumseagreen", "#3cb371"},
    {"mediumslateblue", "#7b68ee"},
    {"mediumspringgreen", "#00fa9a"},
    {"mediumturquoise", "#48d1cc"},
    {"mediumvioletred", "#c71585"},
    {"midnightblue", "#191970"},
    {"mintcream", "#f5fffa"},
    {"mistyrose", "#ffe4e1"},
    {"moccasin", "#ffe4b5"},
    {"navajowhite", "#ffdead"},
    {"navy", "#000080"},
    {"oldlace", "#fdf5e6"},
    {"olive", "#808000"},
    {"olivedrab", "#6b8e23"},
    {"orange", "#ffa500"},
    {"orangered", "#ff4500"},
    {"orchid", "#da70d6"},
    {"palegoldenrod", "#eee8aa"},
    {"palegreen", "#98fb98"},
    {"paleturquoise", "#afeeee"},
    {"palevioletred", "#d87093"},
    {"papayawhip", "#ffefd5"},
    {"peachpuff", "#ffdab9"},
    {"peru", "#cd853f"},
    {"pink", "#ffc0cb"},
    {"plum", "#dda0dd"},
    {"powderblue", "#b0e0e6"},
    {"purple", "#800080"},
    {"red", "#ff0000"},
    {"rosybrown", "#bc8f8f"},
    {"royalblue", "#4169e1"},
    {"saddlebrown", "#8b4513"},
    {"salmon", "#fa8072"},
    {"sandybrown", "#f4a460"},
    {"seagreen", "#2e8b57"},
    {"seashell", "#fff5ee"},
    {"sienna", "#a0522d"},
    {"silver", "#c0c0c0"},
    {"skyblue", "#87ceeb"},
    {"slateblue", "#6a5acd"},
    {"slategray", "#708090"},
    {"slategrey", "#708090"},
    {"snow", "#fffafa"},
    {"springgreen", "#00ff7f"},
    {"steelblue", "#4682b4"},
    {"tan", "#d2b48c"},
    {"teal", "#008080"},
    {"thistle", "#d8bfd8"},
    {"tomato", "#ff6347"},
    {"turquoise", "#40e0d0"},
    {"violet", "#ee82ee"},
    {"wheat", "#f5deb3"},
    {"white", "#ffffff"},
    {"whitesmoke", "#f5f5f5"},
    {"yellow", "#ffff00"},
    {"yellowgreen", "#9acd32"},
};

// The system-colour keywords and the system colour index each samples.
constexpr std::pair<std::string_view, int> kSystemColors[] = {
    {"activeborder", 10},    {"activecaption", 2},      {"appworkspace", 12},     {"background", 1},
    {"buttonface", 15},      {"buttonhighlight", 20},   {"buttontext", 18},       {"captiontext", 9},
    {"greytext", 17},        {"highlight", 13},         {"highlighttext", 14},    {"inactiveborder", 11},
    {"inactivecaption", 3},  {"infobackground", 24},    {"infotext", 23},         {"menu", 4},
    {"menutext", 7},         {"scrollbar", 0},          {"threeddarkshadow", 21}, {"threedface", 15},
    {"threedhighlight", 20}, {"threedlightshadow", 22}, {"threedshadow", 16},     {"window", 5},
    {"windowframe", 6},      {"windowtext", 8},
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

// No two keywords may share a key, since a hash that sees only the key could not give them
// different rows. A new keyword has to differ from the others in one of the bytes colorKey picks.
constexpr PerfectHash<kEntryCount, 12, colorKey> kColorHash{kKeywords};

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
