/*
 * Tests the lookups between property names, value keywords and their ids against the two .def
 * lists, expanded here into plain tables. Each row is looked up as it stands, then with single
 * bytes changed, and those answers are compared with a linear search of the tables. Property names
 * ignore ASCII case and report absence as nullopt or kNoProperty; value keywords are exact and
 * report it as 0.
 */
#include "css/model/vocabulary.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "css/model/ascii.h"

namespace orv::css {
namespace {

struct Row {
  std::string_view name;
  int id;
};

// Each ORV_PROPERTY entry becomes one row, in the order of the list; initial and inherited are
// dropped. The macro has to be defined before the include that expands it.
const std::vector<Row> kPropertyRows = {
#define ORV_PROPERTY(id, name, initial, inherited) {name, prop::id},
#include "css/model/properties.def"
#undef ORV_PROPERTY
};

const std::vector<Row> kValueRows = {
#define ORV_VALUE(id, keyword) {keyword, val::id},
#include "css/model/values.def"
#undef ORV_VALUE
};

std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

TEST(Vocabulary, ListsHaveTheFixedSizes) {
  EXPECT_EQ(kPropertyRows.size(), 103u);
  EXPECT_EQ(prop::kCount, 103);
  EXPECT_EQ(kValueRows.size(), 173u);
  // Value ids run from 1 to 173 because 0 means no keyword, so the end is 174, one past the last.
  EXPECT_EQ(val::kEnd, 174);
}

TEST(Vocabulary, EveryPropertyRoundTrips) {
  for (const Row& row : kPropertyRows) {
    SCOPED_TRACE(std::string(row.name));
    EXPECT_EQ(PropertyIdOf(row.name), std::optional<PropertyId>(static_cast<PropertyId>(row.id)));
    EXPECT_EQ(PropertyIdOf(Upper(row.name)), std::optional<PropertyId>(static_cast<PropertyId>(row.id)));
    EXPECT_EQ(PropertyNameOf(static_cast<PropertyId>(row.id)), std::optional<std::string_view>(row.name));
  }
}

TEST(Vocabulary, EveryValueKeywordRoundTrips) {
  for (const Row& row : kValueRows) {
    SCOPED_TRACE(std::string(row.name));
    EXPECT_EQ(ValueIdOf(row.name), row.id);
    // Value keywords are exact: any capital letter makes the text a non-keyword.
    if (Upper(row.name) != row.name) {
      EXPECT_EQ(ValueIdOf(Upper(row.name)), 0);
    }
  }
}

TEST(Vocabulary, PropertyNamesAreInAscendingByteOrder) {
  // Strictly less, so a duplicate name fails as well; a prefix sorts first, as background before
  // background-attachment.
  for (std::size_t i = 1; i < kPropertyRows.size(); ++i) EXPECT_LT(kPropertyRows[i - 1].name, kPropertyRows[i].name);
}

// The lookups read only a few bytes to find a row: a name or keyword changed in any one byte is
// some other row's text or none, whichever way it is looked up.
TEST(Vocabulary, EveryOneByteChangeIsSeen) {
  const auto rowOf = [](const std::vector<Row>& rows, std::string_view text) -> std::optional<int> {
    for (const Row& row : rows) {
      if (row.name == text) return row.id;
    }
    return std::nullopt;
  };
  const auto forEachChange = [](const std::vector<Row>& rows, const auto& check) {
    for (const Row& row : rows) {
      for (std::size_t at = 0; at < row.name.size(); ++at) {
        // A replacement may equal the byte already there; the text is then unchanged and the row
        // itself is the expected answer. \x80 brings in a byte outside ASCII.
        for (const char replacement : {'a', 'e', 'o', 't', '-', 'z', 'Z', '0', '\x80'}) {
          std::string changed(row.name);
          changed[at] = replacement;
          SCOPED_TRACE(changed);
          check(changed);
        }
      }
    }
  };
  forEachChange(kPropertyRows, [&](const std::string& changed) {
    // Lower-casing first mirrors the lookup's disregard for case: z-index with its first byte set
    // to Z is still expected to give 102. The lower-case lookup further down is not asked about
    // such a text.
    const std::optional<int> row = rowOf(kPropertyRows, asciiLowered(changed));
    const std::optional<PropertyId> expected = row ? std::optional<PropertyId>(*row) : std::nullopt;
    EXPECT_EQ(PropertyIdOf(changed), expected);
    EXPECT_EQ(PropertyIdOf(Upper(changed)), expected);
    if (asciiLowered(changed) == changed) {
      EXPECT_EQ(propertyIdOfLowerCase(changed), expected.value_or(kNoProperty));
    }
  });
  forEachChange(kValueRows, [&](const std::string& changed) {
    EXPECT_EQ(ValueIdOf(changed), rowOf(kValueRows, changed).value_or(0));
  });
}

TEST(Vocabulary, PropertyIdOfEdgeCases) {
  struct Case {
    std::string_view name;
    std::optional<PropertyId> expected;
  };
  // Id 0 is a real property, background, so absence needs nullopt. The lengths 6 and 5 keep the
  // zero byte in the text: the first is color plus a byte, the second has color's length but a
  // wrong last byte.
  const Case cases[] = {
      {"font-weight", 48},
      {"FONT-weight", 48},
      {"Font-Weight", 48},
      {"background", 0},
      {"backgrounds", std::nullopt},
      {"", std::nullopt},
      {std::string_view(), std::nullopt},
      {"color ", std::nullopt},
      {" color", std::nullopt},
      {"background-attachment", 1},
      {"background-attachmentx", std::nullopt},
      {"top", 94},
      {"to", std::nullopt},
      {"z-index", 102},
      {"font-weigh\xC3\xA9", std::nullopt},
      {std::string_view("color\0", 6), std::nullopt},
      {std::string_view("colo\0", 5), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name));
    EXPECT_EQ(PropertyIdOf(c.name), c.expected);
    if (c.name == asciiLowered(c.name)) {
      EXPECT_EQ(propertyIdOfLowerCase(c.name), c.expected.value_or(kNoProperty));
    }
  }
}

TEST(Vocabulary, ValueIdOfEdgeCases) {
  struct Case {
    std::string_view text;
    ValueId expected;
  };
  // The ids include both ends, 1 and 173. A text that extends a keyword, as 1000 does 100, gives
  // 0.
  const Case cases[] = {
      {"-konq-center", 55},
      {"decimal-leading-zero", 62},
      {"decimal-leading-zeros", 0},
      {"inherit", 1},
      {"Inherit", 0},
      {"bold", 25},
      {"Bold", 0},
      {"", 0},
      {std::string_view(), 0},
      {"100", 29},
      {"1000", 0},
      {"-konq-around-floats", 173},
      {"bold ", 0},
      {std::string_view("bold\0", 5), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    EXPECT_EQ(ValueIdOf(c.text), c.expected);
  }
}

TEST(Vocabulary, PropertyNameOfOutsideTheTableIsAbsent) {
  EXPECT_EQ(PropertyNameOf(102), std::optional<std::string_view>("z-index"));
  EXPECT_EQ(PropertyNameOf(0), std::optional<std::string_view>("background"));
  // 102 is the last id, so 103 is the first one outside. The calls after it take -1 and the two
  // ends of the signed 16-bit range.
  EXPECT_EQ(PropertyNameOf(103), std::nullopt);
  EXPECT_EQ(PropertyNameOf(-1), std::nullopt);
  EXPECT_EQ(PropertyNameOf(32767), std::nullopt);
  EXPECT_EQ(PropertyNameOf(-32768), std::nullopt);
}

}  // namespace
}  // namespace orv::css
