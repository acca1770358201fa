#pragma once
// Readable one-line forms of what the reader builds, for comparing against expectations.
#include <span>
#include <string>

#include "css/model/stylesheet.h"

namespace orv::css::test {

// "name=value; name=value!", the "!" marking an important one
inline std::string Describe(std::span<const Declaration> declarations) {
  std::string out;
  for (const Declaration& declaration : declarations) {
    if (!out.empty()) out += "; ";
    out.append(PropertyNameOf(declaration.propertyId()).value_or("?")).append("=").append(declaration.value());
    if (declaration.important()) out += "!";
  }
  return out;
}

inline std::string Describe(const DeclarationList& declarations) { return Describe(declarations.items()); }

// "sel,sel{declarations}" per rule, rules separated by " | ".
inline std::string Describe(const Stylesheet& stylesheet) {
  std::string out;
  for (const Rule& rule : stylesheet.rules()) {
    if (!out.empty()) out += " | ";
    for (std::size_t i = 0; i < rule.selectors.size(); ++i)
      out.append(i == 0 ? "" : ",").append(rule.selectors[i].text());
    out += "{" + Describe(rule.declarations) + "}";
  }
  return out;
}

}  // namespace orv::css::test
