#pragma once
// Small text forms shared by the listings: numbers in CSS terms, hexadecimal, UTF-8.
#include <cstdint>
#include <string>
#include <string_view>

namespace orvtool {

// Shortest general form with at most `digits` significant digits: 12, 28.3, -0.05.
std::string formatNumber(double value, int digits = 6);
// Twips as points: 240 gives "12pt".
std::string twipsAsPoints(std::int64_t twips);
// 0x0000ABCD with `digits` hexadecimal digits.
std::string hex(std::uint32_t value, int digits);
// A colour value (red in the low byte) as #RRGGBB.
std::string colorText(std::uint32_t value);
// UTF-16 as UTF-8; a lone surrogate becomes U+FFFD.
std::string utf8FromUtf16(std::u16string_view text);
// 8-bit text with bytes outside printable ASCII written as \xNN.
std::string escapedBytes(std::string_view bytes);

}  // namespace orvtool
