#pragma once
// Custom properties and var(): the value the cascade gives a custom property for a selector
// text (every rule of that text, later wins, important before normal), else the global one
// (declared on :root, html, body, * or :host), else an @property's initial value, else var()'s
// fallback. Where these give no value, the rules that certainly match the same element give it
// (rules of one compound whose simple selectors are all in the subject compound, by their
// cascade), else those that certainly match an ancestor (the same for each compound before a
// descendant or child combinator, nearest first), as custom properties cascade and inherit; a
// value found without them is never changed by them. A cycle or a missing value without
// fallback makes the value invalid. The work is bounded: each custom property is resolved once
// per selector text that declares custom properties (per selector text that needs the
// matching rules), and the text substitution makes and the lookups of matching rules are each
// limited in total.
#include <cstddef>
#include <memory_resource>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "lowering/compound_selectors.h"
#include "lowering/syntax/component_value.h"
#include "lowering/syntax/parser.h"
#include "lowering/text_hash.h"

namespace orv::lowering {

// Whether the range holds a var() anywhere.
bool holdsVar(ComponentRange value);

class CustomProperties {
 public:
  // budgetBytes: the most text substitution may make in all, and again the most the matching
  // rules may cost.
  explicit CustomProperties(std::size_t budgetBytes) : budget_(budgetBytes), matchingBudget_(budgetBytes) {}

  // The custom properties among a rule's declarations, for one of its selector texts, in
  // cascade order. Selector texts are kept as views: they must outlive this object.
  void declare(std::string_view selector, std::span<const Declaration> declarations);
  void declareInitial(std::string_view name, ComponentRange value);

  // The value's text with every var() replaced, as a rule of the selector text sees it; absent
  // when a reference cannot be resolved.
  std::optional<std::string> substitute(std::string_view selector, ComponentRange value);

 private:
  struct Declared {
    ComponentRange value;
    bool important = false;
    std::size_t order = 0;  // of the declaration among all custom properties
  };
  using Scope = std::pmr::unordered_map<std::string_view, Declared, TextHash>;
  // Where a value is resolved: the selector text's scope (null where it declares none), and the
  // text itself for the rules that match its element.
  struct Context {
    const Scope* scope;
    std::string_view selector;
  };
  struct Resolving {
    Context context;
    std::string_view name;
  };
  using Values = std::pmr::unordered_map<std::string_view, std::optional<std::string>, TextHash>;

  void declareIn(Scope& scope, std::string_view name, ComponentRange value, bool important);
  const Scope* scopeOf(std::string_view selector) const;
  const ComponentRange* declaredValue(const Scope* scope, std::string_view name) const;
  const std::optional<std::string>& resolve(Context context, std::string_view name);
  const std::optional<std::string>& fromMatchingRules(Context context, std::string_view name);
  std::optional<Context> matchingDeclaration(std::string_view selector, std::string_view name);
  bool substituteInto(Context context, ComponentRange range, const char*& copiedUpTo, std::string& out);
  bool substituteValues(Context context, ComponentRange range, const char*& copiedUpTo, std::string& out);
  std::optional<std::string> substituteRange(Context context, ComponentRange range);
  std::size_t& budget() { return matching_ ? matchingBudget_ : budget_; }

  // The nodes of the maps below, a few for every custom property declared or looked up, are
  // taken from here and never given back one by one: they all live as long as this object.
  std::pmr::monotonic_buffer_resource pool_;
  std::pmr::unordered_map<std::string_view, Scope, TextHash> bySelector_{&pool_};
  Scope global_{&pool_};
  std::pmr::unordered_map<std::string_view, ComponentRange, TextHash> initial_{&pool_};
  std::size_t declared_ = 0;
  // Resolved values by scope (null for the global one) and name.
  std::pmr::unordered_map<const Scope*, Values> resolved_{&pool_};
  std::vector<Resolving> resolving_;
  std::size_t budget_;
  std::size_t depth_ = 0;  // substituteInto calls under way

  // With the matching rules, for what the selector text's own cascade leaves without a value:
  // values resolved so and those the matching rules gave, by selector text and name, and each
  // selector text's subject and ancestors.
  bool matching_ = false;
  SameElementIndex sameElement_;
  std::pmr::unordered_map<std::string_view, Values, TextHash> matchingResolved_{&pool_};
  std::pmr::unordered_map<std::string_view, Values, TextHash> fromMatching_{&pool_};
  std::vector<Context> indexed_;  // the selector texts in sameElement_, by their number there
  // A selector text's subject and ancestors, and the rules matching each, once looked up.
  struct Ancestry {
    std::vector<Compound> compounds;
    std::vector<const std::vector<SameElementIndex::Entry>*> matching;
  };
  std::pmr::unordered_map<std::string_view, std::optional<Ancestry>, TextHash> ancestries_{&pool_};
  std::size_t matchingBudget_;
};

}  // namespace orv::lowering
