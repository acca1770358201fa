#include "css/model/vocabulary.h"

#include <array>
#include <cstddef>
#include <cstring>

#include "css/model/ascii.h"

namespace orv::css {
namespace {

// The row type of both generated hashes.
struct KeywordRow {
  const char* name;
  int id;
};

namespace property_hash {
#include "css/model/PropertyHash.inc"
}  // namespace property_hash

namespace value_hash {
#include "css/model/ValueHash.inc"
}  // namespace value_hash

constexpr std::array<std::string_view, prop::kCount> kPropertyNames = {
#define ORV_PROPERTY(id, name, initial, inherited) name,
#include "css/model/properties.def"
#undef ORV_PROPERTY
};

}  // namespace

std::optional<PropertyId> PropertyIdOf(std::string_view name) {
  constexpr std::size_t kLongest = property_hash::MAX_WORD_LENGTH;
  if (name.size() < property_hash::MIN_WORD_LENGTH || name.size() > kLongest) return std::nullopt;
  return PropertyIdOfLowerCase(LoweredBuffer<kLongest>(name).view());
}

std::optional<PropertyId> PropertyIdOfLowerCase(std::string_view name) {
  const KeywordRow* row = property_hash::PropertyHash::find(name.data(), name.size());
  if (row == nullptr) return std::nullopt;
  return static_cast<PropertyId>(row->id);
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
