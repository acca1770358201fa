/*
 * Compares a declaration with another one, or its value alone with a text.
 */
#include "css/model/declaration.h"

#include "css/model/ascii.h"

namespace orv::css {

bool Declaration::equals(const Declaration& other) const {
  // Values compare by content, case included: "Red" and "red" differ.
  return property_ == other.property_ && value_ == other.value_;
}

bool Declaration::valueIs(std::string_view text) const { return EqualsIgnoringAsciiCase(value_, text); }

}  // namespace orv::css
