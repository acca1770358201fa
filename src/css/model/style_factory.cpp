/*
 * Gives out one shared factory and builds declarations whose values have had their outer quotes
 * stripped.
 */
#include "css/model/stylesheet.h"

#include "css/model/ascii.h"

namespace orv::css {
const StyleFactory& StyleFactory::instance() {
  static const StyleFactory factory;
  return factory;
}

Declaration StyleFactory::createDeclaration(PropertyId property, std::string_view value) const {
  return {property, StripQuotes(value)};
}

}  // namespace orv::css
