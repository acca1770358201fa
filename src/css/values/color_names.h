#pragma once
// The colour keywords: the named colours and the system colours sampled when the library is loaded.
#include <array>
#include <string_view>

namespace orv::css {

// "#rrggbb" and a terminating zero.
using ColorValueText = std::array<char, 8>;

// The value text of a colour keyword, matched without regard to ASCII case; null for others.
const ColorValueText* FindColorName(std::string_view text);

}  // namespace orv::css
