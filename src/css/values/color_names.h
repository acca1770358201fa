#pragma once
// The colour keywords: the named colours and the system colours sampled when the library is loaded.
#include <cstdint>
#include <string_view>

#include "css/values/color.h"

namespace orv::css {

// The colour of a colour keyword, matched without regard to ASCII case; kNoColor for others.
std::int32_t findColorName(std::string_view text);

}  // namespace orv::css
