#pragma once
// UTF-16 and UTF-8, each way. A lone surrogate or a broken sequence becomes U+FFFD.
#include <string>
#include <string_view>

namespace orv {

std::string utf16ToUtf8(std::u16string_view text);
std::u16string utf8ToUtf16(std::string_view text);

}  // namespace orv
