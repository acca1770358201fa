/*
 * Checks findColorName against a plain table of the same keywords. The table comes from expanding
 * color_names.def with macros local to the test, and a simple linear search over it gives the
 * expected answer for altered spellings. Named colours get their value from ParseColor and system
 * colours from the platform, so both sides use the same integer form.
 */
#include "css/values/color_names.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "css/model/ascii.h"
#include "platform/platform.h"

namespace orv::css {
namespace {

struct Row {
  std::string_view keyword;
  std::int32_t color;
};

// The mask leaves the three colour bytes, so the result is never negative when read as a signed
// integer.
std::int32_t systemColor(int index) { return static_cast<std::int32_t>(platform::sysColor(index) & 0xFFFFFFu); }

// Filled on the first call and kept for the rest of the run, so the system colours are read from
// the platform once here.
const std::vector<Row>& rows() {
  static const std::vector<Row> kRows = {
#define ORV_NAMED_COLOR(keyword, value) {keyword, ParseColor(value).color},
#define ORV_SYSTEM_COLOR(keyword, index) {keyword, systemColor(index)},
#include "css/values/color_names.def"
#undef ORV_SYSTEM_COLOR
#undef ORV_NAMED_COLOR
  };
  return kRows;
}

// Matches bytes exactly, so the caller has to lower the text first.
std::optional<std::int32_t> colorOf(std::string_view lowered) {
  for (const Row& row : rows()) {
    if (row.keyword == lowered) return row.color;
  }
  return std::nullopt;
}

std::string upper(std::string_view text) {
  std::string result(text);
  for (char& c : result) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return result;
}

TEST(ColorNames, EveryKeywordFindsItsColourInAnyCase) {
  // The exact count guards against lost rows; adding or removing a keyword in color_names.def
  // means changing it too.
  ASSERT_EQ(rows().size(), 173u);
  for (const Row& row : rows()) {
    SCOPED_TRACE(std::string(row.keyword));
    // A row without a colour would look the same as a failed lookup, so the test stops here rather
    // than compare against it.
    ASSERT_NE(row.color, kNoColor);
    EXPECT_EQ(findColorName(row.keyword), row.color);
    EXPECT_EQ(findColorName(upper(row.keyword)), row.color);
    std::string mixed(row.keyword);
    mixed[0] = upper(mixed.substr(0, 1))[0];
    EXPECT_EQ(findColorName(mixed), row.color);
  }
}

// The lookup reads only a few bytes to find a row: a keyword changed in any one byte, or cut
// or lengthened by one, is some other keyword or none.
TEST(ColorNames, EveryOneByteChangeIsSeen) {
  for (const Row& row : rows()) {
    std::vector<std::string> changes = {
        std::string(row.keyword.substr(1)), std::string(row.keyword.substr(0, row.keyword.size() - 1)),
        std::string(row.keyword) + "e", std::string(row.keyword) + std::string(1, '\0')};
    for (std::size_t at = 0; at < row.keyword.size(); ++at) {
      // Replacing a letter may give another real keyword, as gray with its a turned into e gives
      // grey. That is why the expected value comes from the table instead of being kNoColor
      // throughout. Z checks case folding, and the last three bytes lie outside printable ASCII.
      for (const char replacement : {'a', 'e', 'r', 'y', '-', 'z', 'Z', '0', '\0', '\x80', '\xE0'}) {
        std::string changed(row.keyword);
        changed[at] = replacement;
        changes.push_back(changed);
      }
    }
    for (const std::string& changed : changes) {
      SCOPED_TRACE(changed);
      EXPECT_EQ(findColorName(changed), colorOf(asciiLowered(changed)).value_or(kNoColor));
    }
  }
}

TEST(ColorNames, TextsOutsideTheKeywordLengths) {
  EXPECT_EQ(findColorName(""), kNoColor);
  // A default string_view has a null data pointer as well as no length.
  EXPECT_EQ(findColorName(std::string_view()), kNoColor);
  EXPECT_EQ(findColorName("re"), kNoColor);
  EXPECT_EQ(findColorName("lightgoldenrodyellowx"), kNoColor);
  EXPECT_EQ(findColorName(std::string(4096, 'a')), kNoColor);
  EXPECT_EQ(findColorName("red "), kNoColor);
}

}  // namespace
}  // namespace orv::css
