#pragma once
// Readable one-line forms of what the reader builds, for comparing against expectations.
#include <string>

#include "css/model/stylesheet.h"

namespace orv::css::test {

// "name=value; name=value"
inline std::string Describe(const DeclarationList& declarations) {
  std::string out;
  for (const auto& declaration : declarations) {
    if (!out.empty()) out += "; ";
    out += std::string(PropertyNameOf(declaration->propertyId()).value_or("?")) + "=" + declaration->value();
  }
  return out;
}

// "sel,sel{declarations}" per rule, rules separated by " | ".
inline std::string Describe(const Stylesheet& stylesheet) {
  std::string out;
  for (const auto& rule : stylesheet.rules()) {
    if (!out.empty()) out += " | ";
    for (std::size_t i = 0; i < rule->selectors.size(); ++i) {
      out += (i == 0 ? "" : ",") + rule->selectors[i]->text();
    }
    out += "{" + Describe(rule->declarations) + "}";
  }
  return out;
}

}  // namespace orv::css::test
