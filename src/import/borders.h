#pragma once
// The border declarations of a style, side by side: what the cell block and the paragraph
// frame are made of.
#include <array>
#include <cstdint>

#include "css/model/declaration.h"
#include "import/property_set.h"
#include "import/sides.h"

namespace orv::import {

struct Borders {
  bool anySide = false;                               // some side has a width of 0 or more
  std::array<int, kSideCount> width{-1, -1, -1, -1};  // twips; -1 when never given
  std::array<std::int32_t, kSideCount> color{};
  std::uint32_t sidesGiven = 0;   // cell mask kBorderGiven << side: a width or style was given for the side
  std::uint32_t colorsGiven = 0;  // cell mask kBorderColorGiven << side
  std::uint32_t frameBits = 0;    // the host's frameFlags: record::frameflag bits
  int lineWidth = 0;              // the thinnest line drawn
};

// Reads the declarations in order; a later one for a side replaces an earlier one.
Borders collectBorders(const css::DeclarationRefs& declarations);
// The properties collectBorders reads: without any of them, no side is given.
const PropertySet& borderProperties();

}  // namespace orv::import
