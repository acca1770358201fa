#pragma once
// The keyword size tables: font-size keywords, border-width keywords and generic font families.
#include <array>
#include <optional>
#include <string_view>

namespace orv::css {

// Positions carry meaning: "medium" (index 3) is step 0 of the font sizes.
constexpr std::array<std::string_view, 7> kFontSizeKeywords = {"xx-small", "x-small", "small",   "medium",
                                                               "large",    "x-large", "xx-large"};
constexpr int kFontSizeStepZero = 3;

// The keyword at index i stands for 2 * i + 2 pixels.
constexpr std::array<std::string_view, 3> kBorderWidthKeywords = {"thin", "medium", "thick"};

// The position of a font-size keyword, matched without regard to ASCII case.
std::optional<int> fontSizeKeywordIndex(std::string_view text);

}  // namespace orv::css
