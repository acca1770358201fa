/*
 * Finds a keyword in a small constant table and turns its position into a font-size step or a
 * border width, or swaps a generic font family for a concrete face.
 */
#include "css/values/size_keywords.h"

#include <cstddef>
#include <string>
#include <utility>

#include "css/model/ascii.h"
#include "css/values/measure.h"

namespace orv::css {
namespace {

constexpr std::pair<std::string_view, std::string_view> kGenericFamilies[] = {
    {"serif", "Times New Roman"}, {"sans-serif", "Arial"},      {"cursive", "Comic Sans MS"},
    {"fantasy", "Impact"},        {"monospace", "Courier New"},
};

template <std::size_t N>
std::optional<int> indexIgnoringCase(const std::array<std::string_view, N>& keywords, std::string_view text) {
  for (std::size_t i = 0; i < N; ++i) {
    if (equalsIgnoringAsciiCase(keywords[i], text)) return static_cast<int>(i);
  }
  return std::nullopt;
}

}  // namespace

std::optional<int> fontSizeKeywordIndex(std::string_view text) { return indexIgnoringCase(kFontSizeKeywords, text); }

std::int16_t FontSizeStep(std::string_view keyword) {
  const std::optional<int> index = fontSizeKeywordIndex(keyword);
  // The position less that of medium: xx-small gives 0 - 3 = -3 and xx-large 6 - 3 = 3. An unknown
  // keyword gives 0, the same as medium.
  return static_cast<std::int16_t>(index ? *index - kFontSizeStepZero : 0);
}

int BorderWidthPixels(std::string_view text) {
  const std::optional<int> index = indexIgnoringCase(kBorderWidthKeywords, text);
  // thin gives 2, medium 4 and thick 6, so 0 can only mean that the text is no keyword.
  return index ? 2 * *index + 2 : 0;
}

std::string_view ResolveFontFamily(std::string_view name) {
  for (const auto& [family, face] : kGenericFamilies) {
    // Compared with case, unlike the two size tables: Serif comes back unchanged.
    if (name == family) return face;
  }
  return name;
}

}  // namespace orv::css
