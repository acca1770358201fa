#pragma once
// Reading the number at the start of a text the way the C library's atoi and atof do, but
// independent of the locale and without overflow: out-of-range values saturate.
#include <cstdint>
#include <string_view>

namespace orv::import {

// Leading white space, an optional sign, decimal digits; 0 when there are none.
int readLeadingInteger(std::string_view text);
// Leading white space, an optional sign, a decimal number with an optional fraction and
// exponent; 0 when there is none. Huge magnitudes give an infinity.
double readLeadingNumber(std::string_view text);

// The number at the start of text, limited to 0 to 1, scaled to 0 to 255 and rounded.
std::uint8_t fractionToByte(std::string_view text);

}  // namespace orv::import
