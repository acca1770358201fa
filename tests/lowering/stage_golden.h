#pragma once
// Golden tables of the lowering stage: CSS in, the lowered CSS out.
#include <gtest/gtest.h>

#include <span>
#include <string>

#include "lowering/lower_style_sheet.h"

namespace orv::lowering {

struct GoldenCase {
  const char* css;
  const char* lowered;
};

inline void expectLowered(std::span<const GoldenCase> cases) {
  for (const GoldenCase& c : cases) EXPECT_EQ(lowerStyleSheet(c.css, TextEncoding::utf8()), c.lowered) << c.css;
}

}  // namespace orv::lowering
