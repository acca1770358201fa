#include "css/model/stylesheet.h"
#include "platform/fixed_size_moves.h"

namespace orv::css {

void PropertyValues::clear() {
  platform::clearFixedSize<prop::kCount>(slots_.data());
  values_.clear();
}

}  // namespace orv::css
