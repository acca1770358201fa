#pragma once
// CSS colour values: red in bits 0-7, green 8-15, blue 16-23; -1 means no colour.
#include <cstdint>
#include <string>
#include <string_view>

namespace orv::css {

constexpr std::int32_t kNoColor = -1;

struct ColorWithAlpha {
  std::int32_t color = kNoColor;
  std::string_view alpha;  // the fourth component of an rgba() value as written, a view into the text
};

// The colour of a value text, with no copy of any part of it.
ColorWithAlpha ParseColor(std::string_view text);
bool IsColorValue(std::string_view text);
// IsColorValue of the text lowered, without lowering it.
bool isColorValueIgnoringCase(std::string_view text);
// "#RRGGBB", upper-case hexadecimal.
std::string FormatColor(std::int32_t color);

}  // namespace orv::css
