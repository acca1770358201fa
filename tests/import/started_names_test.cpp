#include "import/started_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orv::import {
namespace {

bool Contains(const StartedNames& names, std::u16string_view name) {
  return names.contains(name, StartedNames::hashOf(name));
}

void Insert(StartedNames& names, std::u16string_view name) { names.insert(name, StartedNames::hashOf(name)); }

TEST(StartedNames, FindsEveryNameAddedAcrossGrowthAndNothingElse) {
  StartedNames names;
  EXPECT_FALSE(Contains(names, u"p"));
  std::vector<std::u16string> added;
  for (int i = 0; i < 5000; ++i)
    added.push_back(u".item-" + std::u16string(1, static_cast<char16_t>(u'a' + i % 26)) +
                    std::u16string(static_cast<std::size_t>(i / 26), u'x'));
  for (const auto& name : added) {
    ASSERT_FALSE(Contains(names, name));
    Insert(names, name);
  }
  for (const auto& name : added) EXPECT_TRUE(Contains(names, name));
  // Byte for byte: another case, a prefix, a longer name and a zero unit all differ.
  const std::u16string_view absent[] = {u".ITEM-a", u".item-", u".item-ay", std::u16string_view(u".item-a\0", 8)};
  for (const std::u16string_view other : absent)
    EXPECT_FALSE(Contains(names, other)) << std::string(other.begin(), other.end());
}

TEST(StartedNames, KeepsItsOwnCopyOfEachName) {
  StartedNames names;
  std::u16string buffer = u"h1";
  Insert(names, buffer);
  buffer = u"h2";  // the caller reuses its buffer for the next name
  EXPECT_FALSE(Contains(names, buffer));
  EXPECT_TRUE(Contains(names, u"h1"));
}

}  // namespace
}  // namespace orv::import
