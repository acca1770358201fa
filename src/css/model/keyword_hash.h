#pragma once
// A perfect hash over a fixed set of keywords, found while the program is compiled: a key made
// of a few bytes of each keyword, times a multiplier chosen so that no two keywords share a
// slot. A lookup is a test of the length against the shortest and longest keywords, one
// multiplication, one table read and one comparison by a few overlapping loads, with no call.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string_view>
#include <utility>

namespace orv::css {

// Whether two texts of one length from 2 to 24 bytes are equal, by a few overlapping loads.
inline bool sameShortText(const char* a, const char* b, std::size_t length) {
  const auto same = [&]<typename Word>(Word, std::size_t at) {
    Word left;
    Word right;
    std::memcpy(&left, a + at, sizeof left);
    std::memcpy(&right, b + at, sizeof right);
    return left == right;
  };
  if (length >= 8) {
    const bool ends = same(std::uint64_t{}, 0) && same(std::uint64_t{}, length - 8);
    return length > 16 ? ends && same(std::uint64_t{}, 8) : ends;
  }
  if (length >= 4) return same(std::uint32_t{}, 0) && same(std::uint32_t{}, length - 4);
  return same(std::uint16_t{}, 0) && same(std::uint16_t{}, length - 2);
}

namespace keyword_hash_failure {

// A keyword spelt out in a type, so that the compiler's message about a keyword names it.
template <char... Bytes>
struct Keyword {};

template <const auto& Keywords, std::size_t Row, std::size_t... At>
Keyword<Keywords[Row][At]...> spell(std::index_sequence<At...>);

template <const auto& Keywords, std::size_t Row>
using KeywordAt = decltype(spell<Keywords, Row>(std::make_index_sequence<Keywords[Row].size()>{}));

template <bool Shared, typename First, typename Second>
consteval bool noTwoKeywordsShareAKey() {
  static_assert(!Shared, "the two keywords named above have one key: the key must read a byte that differs");
  return true;
}

template <bool Outside, typename Text>
consteval bool noKeywordOutsideThreeTo24Bytes() {
  static_assert(!Outside, "the keyword named above is shorter than 3 or longer than 24 bytes");
  return true;
}

}  // namespace keyword_hash_failure

// The keywords of Keywords (an array of views, 3 to 24 bytes each) in 2 to the power SlotBits
// slots. Key reads only bytes that a text of at least three bytes has. Keywords that break the
// bounds, or two keywords of one key, stop the build with a message naming them.
template <const auto& Keywords, unsigned SlotBits, std::uint64_t (*Key)(std::string_view)>
class PerfectHash {
  static constexpr std::size_t kCount = std::size(Keywords);
  static constexpr std::size_t kSlots = std::size_t{1} << SlotBits;
  static_assert(kCount < 256 && kCount < kSlots);

 public:
  // The row of the keyword equal to text, or the number of keywords.
  std::size_t find(std::string_view text) const {
    if (text.size() < kShortest || text.size() > kLongest) return kCount;
    const std::size_t row = rows_[slotOf(Key(text), kMultiplier)];
    if (row == kCount) return kCount;
    const std::string_view keyword = keywords_[row];
    return keyword.size() == text.size() && sameShortText(text.data(), keyword.data(), text.size()) ? row : kCount;
  }

  static constexpr std::size_t longest() { return kLongest; }

 private:
  static constexpr std::size_t slotOf(std::uint64_t key, std::uint64_t multiplier) {
    return static_cast<std::size_t>((key * multiplier) >> (64 - SlotBits));
  }

  static constexpr std::size_t kOutsideBounds = [] {
    for (std::size_t row = 0; row < kCount; ++row)
      if (Keywords[row].size() < 3 || Keywords[row].size() > 24) return row;
    return kCount;
  }();

  static_assert(keyword_hash_failure::noKeywordOutsideThreeTo24Bytes<
                kOutsideBounds != kCount,
                keyword_hash_failure::KeywordAt<Keywords, kOutsideBounds == kCount ? 0 : kOutsideBounds>>());

  static constexpr std::size_t kShortest = std::ranges::min(Keywords, {}, &std::string_view::size).size();
  static constexpr std::size_t kLongest = std::ranges::max(Keywords, {}, &std::string_view::size).size();

  // The rows of two keywords of one key, found by sorting the keys; equal rows when all differ.
  static constexpr std::pair<std::size_t, std::size_t> kSharedKey = [] {
    if constexpr (kOutsideBounds != kCount) return std::pair<std::size_t, std::size_t>{};
    std::array<std::pair<std::uint64_t, std::size_t>, kCount> keys{};
    for (std::size_t row = 0; row < kCount; ++row) keys[row] = {Key(Keywords[row]), row};
    std::ranges::sort(keys);
    for (std::size_t at = 1; at < kCount; ++at)
      if (keys[at - 1].first == keys[at].first) return std::pair{keys[at - 1].second, keys[at].second};
    return std::pair<std::size_t, std::size_t>{};
  }();

  static_assert(keyword_hash_failure::noTwoKeywordsShareAKey<
                kSharedKey.first != kSharedKey.second, keyword_hash_failure::KeywordAt<Keywords, kSharedKey.first>,
                keyword_hash_failure::KeywordAt<Keywords, kSharedKey.second>>());

  // Whether the checks above passed: without them the search below is not run, so that a
  // refused set of keywords stops the build with the message that names them and no other.
  static constexpr bool kAccepted = kOutsideBounds == kCount && kSharedKey.first == kSharedKey.second;

  // In a table this sparse distinct keys come apart within a few hundred tries (the
  // vocabulary's tables take fewer than 150); the bound keeps a table that is too full from
  // running the compiler into its evaluation limit.
  static constexpr std::uint32_t kMostTries = 2000;

  // Each multiplier tried marks the slots it fills with its own number, so that no table is
  // cleared between tries. Zero when none of the tries separates the keywords.
  static constexpr std::uint64_t kMultiplier = [] {
    if constexpr (!kAccepted) return ~std::uint64_t{0};
    std::array<std::uint32_t, kSlots> triedBy{};
    std::uint64_t multiplier = 0x9E3779B97F4A7C15ull;
    for (std::uint32_t attempt = 1; attempt <= kMostTries; ++attempt) {
      bool separated = true;
      for (std::size_t row = 0; row < kCount && separated; ++row) {
        std::uint32_t& slot = triedBy[slotOf(Key(Keywords[row]), multiplier)];
        separated = slot != attempt;
        slot = attempt;
      }
      if (separated) return multiplier;
      multiplier += 0x2545F4914F6CDD1Eull;
    }
    return std::uint64_t{0};
  }();
  static_assert(kMultiplier != 0, "no multiplier tried separates the keywords: give the hash more slots");

  static constexpr std::array<std::uint8_t, kSlots> kRows = [] {
    std::array<std::uint8_t, kSlots> rows{};
    rows.fill(static_cast<std::uint8_t>(kCount));
    if constexpr (kAccepted)
      for (std::size_t row = 0; row < kCount; ++row)
        rows[slotOf(Key(Keywords[row]), kMultiplier)] = static_cast<std::uint8_t>(row);
    return rows;
  }();

  // The keywords' views beside the slots, so that a lookup reaches both from one address.
  std::array<std::string_view, kCount> keywords_ = Keywords;
  std::array<std::uint8_t, kSlots> rows_ = kRows;
};

}  // namespace orv::css
