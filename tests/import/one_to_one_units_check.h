#pragma once
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "import/wide_text.h"

namespace orv::import {

// The plain way: all 255 bytes in one conversion, one unit each, no two alike.
inline void expectOneToOneUnitsAgree() {
  std::string bytes;
  for (int byte = 1; byte < 256; ++byte) bytes.push_back(static_cast<char>(byte));
  std::u16string wide;
  ansiToUtf16(bytes, wide);
  const std::set<char16_t> distinct(wide.begin(), wide.end());
  const bool oneToOne = wide.size() == bytes.size() && distinct.size() == wide.size() && !distinct.contains(u'\0');
  const auto units = oneToOneUnits();
  ASSERT_EQ(units.has_value(), oneToOne);
  if (!units) return;
  EXPECT_EQ((*units)[0], u'\0');
  EXPECT_EQ(std::u16string(units->begin() + 1, units->end()), wide);
}

}  // namespace orv::import
