#pragma once
// The padding declarations of a style, side by side.
#include <array>

#include "css/model/declaration.h"
#include "import/sides.h"

namespace orv::import {

struct Padding {
  bool anySide = false;                               // some side is not -1
  std::array<int, kSideCount> twips{-1, -1, -1, -1};  // -1 when not given in a length unit
};

// A later declaration for a side replaces an earlier one.
Padding collectPadding(const css::DeclarationRefs& declarations);

}  // namespace orv::import
