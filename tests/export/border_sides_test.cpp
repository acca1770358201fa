#include "export/border_sides.h"

#include <gtest/gtest.h>

namespace orv::exporter {
namespace {

// Every combination of the four side bits (left 0x1, right 0x2, top 0x4, bottom 0x8), with the
// other frame bits set to show that they play no part.
TEST(BorderSides, EverySideCombinationHasItsForm) {
  struct Row {
    std::uint16_t sides;
    const char* width;
    const char* padding;
  };
  const Row rows[] = {
      {1, "0px 0px 0px 2px", "0pt 0pt 0pt 1.5pt"},
      {2, "0px 2px 0px 0px", "0pt 1.5pt 0pt 0pt"},
      {3, "0px 2px", "0pt 1.5pt"},
      {4, "2px 0px 0px", "1.5pt 0pt 0pt"},
      {5, "2px 0px 0px 2px", "1.5pt 0pt 0pt 1.5pt"},
      {6, "2px 2px 0px 0px", "1.5pt 1.5pt 0pt 0pt"},
      {7, "2px 2px 0px", "1.5pt 1.5pt 0pt"},
      {8, "0px 0px 2px", "0pt 0pt 1.5pt"},
      {9, "0px 0px 2px 2px", "0pt 0pt 1.5pt 1.5pt"},
      {10, "0px 2px 2px 0px", "0pt 1.5pt 1.5pt 0pt"},
      {11, "0px 2px 2px", "0pt 1.5pt 1.5pt"},
      {12, "2px 0px", "1.5pt 0pt"},
      {13, "2px 0px 2px 2px", "1.5pt 0pt 1.5pt 1.5pt"},
      {14, "2px 2px 2px 0px", "1.5pt 1.5pt 1.5pt 0pt"},
      {15, "2px", "1.5pt"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "sides " << row.sides);
    const auto flags = static_cast<std::uint16_t>(row.sides | 0x60);
    std::string width = "-", padding;
    appendBorderSides(width, flags, "2", "px");
    appendBorderSides(padding, flags, "1.5", "pt");
    EXPECT_EQ(width, std::string("-") + row.width) << "appended after what the text held";
    EXPECT_EQ(padding, row.padding);
  }
}

}  // namespace
}  // namespace orv::exporter
