#pragma once
// CSS colour values: red in bits 0-7, green 8-15, blue 16-23; -1 means no colour.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orv::css {

constexpr std::int32_t kNoColor = -1;

// alphaOut is emptied first and receives the fourth component of an rgba() value.
std::int32_t ParseColor(std::string_view text, std::string& alphaOut);
bool IsColorValue(std::string_view text);
// IsColorValue of the text lowered, without lowering it.
bool IsColorValueIgnoringCase(std::string_view text);
// "#RRGGBB", upper-case hexadecimal.
std::string FormatColor(std::int32_t color);
// The maximal runs of characters not in separators, in order.
std::vector<std::string> SplitTokens(std::string_view text, std::string_view separators);

}  // namespace orv::css
