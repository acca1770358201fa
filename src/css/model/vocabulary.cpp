#include "css/model/vocabulary.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

#include "css/model/ascii.h"
#include "css/model/keyword_hash.h"

namespace orv::css {
namespace {

// The row type of the generated hash.
struct KeywordRow {
  const char* name;
  int id;
};

namespace value_hash {
#include "css/model/ValueHash.inc"
}  // namespace value_hash

constexpr std::array<std::string_view, prop::kCount> kPropertyNames = {
#define ORV_PROPERTY(id, name, initial, inherited) name,
#include "css/model/properties.def"
#undef ORV_PROPERTY
};

constexpr auto kNameLengths = [] {
  std::pair<std::size_t, std::size_t> shortestAndLongest{kPropertyNames[0].size(), kPropertyNames[0].size()};
  for (const std::string_view name : kPropertyNames) {
    shortestAndLongest.first = std::min(shortestAndLongest.first, name.size());
    shortestAndLongest.second = std::max(shortestAndLongest.second, name.size());
  }
  return shortestAndLongest;
}();
constexpr std::size_t kShortestName = kNameLengths.first;
constexpr std::size_t kLongestName = kNameLengths.second;

// The bytes that tell the property names apart: the length, the first two bytes, the last
// and, in a name of twelve bytes or more, the twelfth.
constexpr std::uint64_t PropertyKey(std::string_view name) {
  const auto byte = [&](std::size_t at) { return std::uint64_t{static_cast<unsigned char>(name[at])}; };
  return name.size() | byte(0) << 8 | byte(1) << 16 | byte(name.size() - 1) << 24 |
         (name.size() >= 12 ? byte(11) : 0) << 32;
}

constexpr std::array<std::uint64_t, prop::kCount> kPropertyKeys = [] {
  std::array<std::uint64_t, prop::kCount> keys{};
  for (std::size_t row = 0; row < keys.size(); ++row) keys[row] = PropertyKey(kPropertyNames[row]);
  return keys;
}();

constexpr PerfectHash<prop::kCount, 11> kPropertyHash{std::span(kPropertyKeys)};

}  // namespace

std::optional<PropertyId> PropertyIdOf(std::string_view name) {
  if (name.size() < kShortestName || name.size() > kLongestName) return std::nullopt;
  return PropertyIdOfLowerCase(LoweredBuffer<kLongestName>(name).view());
}

std::optional<PropertyId> PropertyIdOfLowerCase(std::string_view name) {
  if (name.size() < kShortestName || name.size() > kLongestName) return std::nullopt;
  const std::size_t row = kPropertyHash.rowOf(PropertyKey(name));
  if (row == prop::kCount) return std::nullopt;
  const std::string_view candidate = kPropertyNames[row];
  if (candidate.size() != name.size() || !SameShortText(name.data(), candidate.data(), name.size()))
    return std::nullopt;
  return static_cast<PropertyId>(row);
}

ValueId ValueIdOf(std::string_view text) {
  const KeywordRow* row = value_hash::ValueHash::find(text.data(), text.size());
  return row == nullptr ? val::kNotAKeyword : row->id;
}

std::optional<std::string_view> PropertyNameOf(PropertyId id) {
  if (id < 0 || id >= prop::kCount) return std::nullopt;
  return kPropertyNames[static_cast<std::size_t>(id)];
}

}  // namespace orv::css
