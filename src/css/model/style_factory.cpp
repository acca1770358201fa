#include "css/model/stylesheet.h"

#include "css/model/ascii.h"

namespace orv::css {
namespace {

// Removes an opening and a closing quote, which need not be the same character.
std::string_view StripQuotes(std::string_view value) {
  if (value.empty() || !IsQuote(value.front()) || !IsQuote(value.back())) return value;
  if (value.size() == 1) return {};
  return value.substr(1, value.size() - 2);
}

}  // namespace

const StyleFactory& StyleFactory::instance() {
  static const StyleFactory factory;
  return factory;
}

Declaration StyleFactory::createDeclaration(PropertyId property, std::string_view value) const {
  return {property, StripQuotes(value)};
}

}  // namespace orv::css
