#pragma once
// Numbers of the CSS property names and value keywords, and the lookups over them.
#include <cstdint>
#include <optional>
#include <string_view>

namespace orv::css {

using PropertyId = std::int16_t;
using ValueId = int;

namespace prop {
enum : PropertyId {
#define ORV_PROPERTY(id, name, initial, inherited) id,
#include "css/model/properties.def"
#undef ORV_PROPERTY
  kCount
};
}  // namespace prop

namespace val {
enum : ValueId {
  kNotAKeyword = 0,
#define ORV_VALUE(id, keyword) id,
#include "css/model/values.def"
#undef ORV_VALUE
  kEnd
};
}  // namespace val

// Case-insensitive for ASCII letters; no trimming. Absent for unknown names.
std::optional<PropertyId> PropertyIdOf(std::string_view name);
// PropertyIdOf for a name that holds no capital letter, looked up in place without a copy, and
// kNoProperty for absent: a plain number comes back in a register, where an optional one makes
// the caller read back what was just stored in pieces.
inline constexpr PropertyId kNoProperty = -1;
PropertyId propertyIdOfLowerCase(std::string_view name);
// Exact, case-sensitive; 0 when the text is not a keyword.
ValueId ValueIdOf(std::string_view text);
// The name of a PropertyId, or absent outside 0 to prop::kCount - 1.
std::optional<std::string_view> PropertyNameOf(PropertyId id);

}  // namespace orv::css
