#pragma once
// The per-side forms of "border-width" and "padding" for a paragraph frame.
#include <cstdint>
#include <string>
#include <string_view>

namespace orv::exporter {

// Appends amount + unit for every side whose line the frame draws, "0" + unit for the others,
// in the shortest form that CSS reads back as the same four sides.
void appendBorderSides(std::string& text, std::uint16_t frameFlags, std::string_view amount, std::string_view unit);

}  // namespace orv::exporter
