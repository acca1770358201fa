#pragma once
// Custom properties and var(): the value the cascade gives a custom property for a selector
// text (every rule of that text, later wins, important before normal), else the global one
// (declared on :root, html, body, * or :host), else an @property's initial value, else var()'s
// fallback. A cycle or a missing value without fallback makes the value invalid. The work is
// bounded: each custom property is resolved once per selector text that declares custom
// properties, and the text substitution makes is limited in total.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "lowering/syntax/component_value.h"
#include "lowering/syntax/parser.h"

namespace orv::lowering {

// Whether the range holds a var() anywhere.
bool holdsVar(ComponentRange value);

class CustomProperties {
 public:
  // budgetBytes: the most text substitution may make in all.
  explicit CustomProperties(std::size_t budgetBytes) : budget_(budgetBytes) {}

  // The custom properties among a rule's declarations, for one of its selector texts, in
  // cascade order.
  void declare(std::string_view selector, std::span<const Declaration> declarations);
  void declareInitial(std::string_view name, ComponentRange value);

  // The value's text with every var() replaced, as a rule of the selector text sees it; absent
  // when a reference cannot be resolved.
  std::optional<std::string> substitute(std::string_view selector, ComponentRange value);

 private:
  struct Declared {
    ComponentRange value;
    bool important = false;
  };
  using Scope = std::unordered_map<std::string_view, Declared>;
  struct Resolving {
    const Scope* scope;
    std::string_view name;
  };

  static void declareIn(Scope& scope, std::string_view name, ComponentRange value, bool important);
  const Scope* scopeOf(std::string_view selector) const;
  const std::optional<std::string>& resolve(const Scope* scope, std::string_view name);
  bool substituteInto(const Scope* scope, ComponentRange range, const char*& copiedUpTo, std::string& out);
  bool substituteValues(const Scope* scope, ComponentRange range, const char*& copiedUpTo, std::string& out);
  std::optional<std::string> substituteRange(const Scope* scope, ComponentRange range);

  std::unordered_map<std::string_view, Scope> bySelector_;
  Scope global_;
  std::unordered_map<std::string_view, ComponentRange> initial_;
  // Resolved values by scope (null for the global one) and name.
  std::unordered_map<const Scope*, std::unordered_map<std::string_view, std::optional<std::string>>> resolved_;
  std::vector<Resolving> resolving_;
  std::size_t budget_;
  std::size_t depth_ = 0;  // substituteInto calls under way
};

}  // namespace orv::lowering
