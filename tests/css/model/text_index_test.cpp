#include "css/model/text_index.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace orv::css {
namespace {

// A hash that left a byte out would put every text differing only there in one probe run, and a
// sheet of such selectors would be looked up in quadratic time.
TEST(TextIndex, EveryByteOfATextMovesItsHash) {
  for (std::size_t size = 0; size <= 40; ++size) {
    const std::string text(size, 'a');
    std::set<std::uint32_t> hashes = {TextIndex<char>::hashOf(text)};
    for (std::size_t at = 0; at < size; ++at) {
      std::string changed = text;
      changed[at] = 'b';
      hashes.insert(TextIndex<char>::hashOf(changed));
    }
    EXPECT_EQ(hashes.size(), size + 1) << size;
  }
  // Wide texts hash by their bytes, both of each unit.
  const std::u16string first = u"Heading 1", second = u"Heading ı";
  EXPECT_NE(TextIndex<char16_t>::hashOf(first), TextIndex<char16_t>::hashOf(second));
}

TEST(TextIndex, FindsWhatItHoldsAcrossGrowth) {
  std::vector<std::string> texts;
  for (int i = 0; i < 5000; ++i) texts.push_back(".item-" + std::to_string(i));
  TextIndex<char> index;
  const auto keyOf = [&](std::uint32_t at) { return std::string_view(texts[at]); };
  for (std::uint32_t i = 0; i < texts.size(); ++i) {
    const std::uint32_t hash = TextIndex<char>::hashOf(texts[i]);
    if (i % 2 == 0) {
      EXPECT_EQ(index.findOrInsert(texts[i], hash, i, keyOf), nullptr);
    } else {
      index.insert(hash, i);
    }
  }
  EXPECT_EQ(index.size(), texts.size());
  for (std::uint32_t i = 0; i < texts.size(); ++i) {
    const std::uint32_t hash = TextIndex<char>::hashOf(texts[i]);
    const std::uint32_t* found = index.find(texts[i], hash, keyOf);
    ASSERT_NE(found, nullptr) << texts[i];
    EXPECT_EQ(*found, i);
    EXPECT_EQ(index.findOrInsert(texts[i], hash, 0, keyOf), found);
  }
  EXPECT_EQ(index.size(), texts.size());
  EXPECT_EQ(index.find(".item-5000", TextIndex<char>::hashOf(".item-5000"), keyOf), nullptr);
}

// Texts whose hashes are equal are told apart by their text, and hashes that differ only above
// the bits that choose the slot by the hash.
TEST(TextIndex, TextsOfOneHashAreToldApart) {
  const std::string texts[] = {"h1", "h2", "h3", "h5"};
  const auto keyOf = [&](std::uint32_t at) { return std::string_view(texts[at]); };
  constexpr std::size_t kHash = 42;
  constexpr std::size_t kSameSlot = kHash + (std::size_t{1} << 20);
  const std::size_t hashes[] = {kHash, kHash, kHash, kSameSlot};
  TextIndex<char> index;
  EXPECT_EQ(index.find(texts[0], kHash, keyOf), nullptr) << "an empty index";
  EXPECT_EQ(index.findOrInsert(texts[0], kHash, 0, keyOf), nullptr);
  EXPECT_EQ(index.findOrInsert(texts[1], kHash, 1, keyOf), nullptr);
  index.insert(kHash, 2);
  EXPECT_EQ(index.findOrInsert(texts[3], kSameSlot, 3, keyOf), nullptr);
  for (std::uint32_t i = 0; i < 4; ++i) {
    const std::uint32_t* found = index.find(texts[i], hashes[i], keyOf);
    ASSERT_NE(found, nullptr) << texts[i];
    EXPECT_EQ(*found, i);
    EXPECT_EQ(index.findOrInsert(texts[i], hashes[i], 9, keyOf), found) << texts[i];
  }
  EXPECT_EQ(index.find("h4", kHash, keyOf), nullptr);
  EXPECT_EQ(index.find("h1", kSameSlot, keyOf), nullptr);
}

}  // namespace
}  // namespace orv::css
