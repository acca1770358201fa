#include "css/model/vocabulary.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "css/model/ascii.h"
#include "css/model/keyword_hash.h"

namespace orv::css {
namespace {

constexpr std::array<std::string_view, prop::kCount> kPropertyNames = {
#define ORV_PROPERTY(id, name, initial, inherited) name,
#include "css/model/properties.def"
#undef ORV_PROPERTY
};

// In ValueId order from 1.
constexpr std::array<std::string_view, val::kEnd - 1> kValueKeywords = {
#define ORV_VALUE(id, keyword) keyword,
#include "css/model/values.def"
#undef ORV_VALUE
};

constexpr std::uint64_t byteAt(std::string_view text, std::size_t at) { return static_cast<unsigned char>(text[at]); }

// The bytes that tell the property names apart: the length, the first two bytes, the last
// and, in a name of twelve bytes or more, the twelfth.
constexpr std::uint64_t propertyKey(std::string_view name) {
  return name.size() | byteAt(name, 0) << 8 | byteAt(name, 1) << 16 | byteAt(name, name.size() - 1) << 24 |
         (name.size() >= 12 ? byteAt(name, 11) : 0) << 32;
}

// The bytes that tell the value keywords apart: the length, the first two bytes, the last two,
// and the seventh (or the last, in a shorter keyword).
constexpr std::uint64_t valueKey(std::string_view text) {
  return text.size() | byteAt(text, 0) << 8 | byteAt(text, 1) << 16 | byteAt(text, text.size() - 1) << 24 |
         byteAt(text, text.size() - 2) << 32 | byteAt(text, std::min<std::size_t>(6, text.size() - 1)) << 40;
}

constexpr PerfectHash<kPropertyNames, 11, propertyKey> kPropertyHash{};
constexpr PerfectHash<kValueKeywords, 12, valueKey> kValueHash{};

}  // namespace

std::optional<PropertyId> PropertyIdOf(std::string_view name) {
  constexpr std::size_t kLongest = kPropertyHash.longest();
  if (name.size() > kLongest) return std::nullopt;
  const PropertyId property = propertyIdOfLowerCase(LoweredBuffer<kLongest>(name).view());
  if (property == kNoProperty) return std::nullopt;
  return property;
}

PropertyId propertyIdOfLowerCase(std::string_view name) {
  const std::size_t row = kPropertyHash.find(name);
  return row == prop::kCount ? kNoProperty : static_cast<PropertyId>(row);
}

ValueId ValueIdOf(std::string_view text) {
  const std::size_t row = kValueHash.find(text);
  return row == kValueKeywords.size() ? val::kNotAKeyword : static_cast<ValueId>(row + 1);
}

std::optional<std::string_view> PropertyNameOf(PropertyId id) {
  if (id < 0 || id >= prop::kCount) return std::nullopt;
  return kPropertyNames[static_cast<std::size_t>(id)];
}

}  // namespace orv::css
