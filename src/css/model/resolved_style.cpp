#include "css/model/stylesheet.h"
#include "platform/fixed_size_moves.h"

namespace orv::css {

void PropertyValues::reserve(std::size_t properties) {
  values_.reserve(properties < static_cast<std::size_t>(prop::kCount) ? properties
                                                                      : static_cast<std::size_t>(prop::kCount));
}

void PropertyValues::clear() {
  platform::clearFixedSize<prop::kCount>(slots_.data());
  values_.clear();
}

}  // namespace orv::css
