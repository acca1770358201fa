#pragma once
// The number forms of exported values: twips written as points or as screen pixels, appended
// to the text being built.
#include <string>

namespace orv::exporter {

// Points in the %g form with 6 significant digits, whatever the process locale: 283 -> "14.15".
// twips: the value of a 16-bit field, signed or not (-32768 to 65535).
void appendPointNumber(std::string& text, int twips);
// Pixels at the given resolution, rounded half away from zero, in decimal.
void appendPixelNumber(std::string& text, int twips, int pixelsPerInch);

}  // namespace orv::exporter
