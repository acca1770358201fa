#include "lowering/custom_properties.h"

#include <algorithm>
#include <array>
#include <tuple>

#include "lowering/component_cursor.h"

namespace orv::lowering {
namespace {

// References followed through one another before the value counts as invalid.
constexpr std::size_t kMaxReferenceDepth = 64;
// The longest value one substitution may give.
constexpr std::size_t kMaxValueBytes = 16 * 1024;

constexpr std::array<std::string_view, 5> kGlobalSelectors = {":root", "html", "body", "*", ":host"};

bool isGlobalSelector(std::string_view selector) {
  return std::any_of(kGlobalSelectors.begin(), kGlobalSelectors.end(),
                     [&](std::string_view global) { return equalsIgnoringCase(selector, global); });
}

const std::optional<std::string> kInvalid;

}  // namespace

bool holdsVar(ComponentRange value) {
  for (const ComponentValue* at = value.first(); at != value.last(); ++at)
    if (isFunction(*at, "var")) return true;
  return false;
}

void CustomProperties::declareIn(Scope& scope, std::string_view name, ComponentRange value, bool important) {
  const Declared declared{value, important, declared_++};
  const auto [at, inserted] = scope.try_emplace(name, declared);
  if (!inserted && (important || !at->second.important)) at->second = declared;
}

void CustomProperties::declare(std::string_view selector, std::span<const Declaration> declarations) {
  Scope* own = nullptr;
  const bool global = isGlobalSelector(selector);
  for (const Declaration& declaration : declarations) {
    if (!declaration.name.starts_with("--")) continue;
    if (own == nullptr) {
      const auto [at, inserted] = bySelector_.try_emplace(selector);
      own = &at->second;
      if (inserted && !global) {
        sameElement_.add(selector, indexed_.size());
        indexed_.push_back({own, selector});
      }
    }
    declareIn(*own, declaration.name, declaration.value, declaration.important);
    if (global) declareIn(global_, declaration.name, declaration.value, declaration.important);
  }
}

void CustomProperties::declareInitial(std::string_view name, ComponentRange value) { initial_[name] = value; }

const CustomProperties::Scope* CustomProperties::scopeOf(std::string_view selector) const {
  const auto found = bySelector_.find(selector);
  return found == bySelector_.end() ? nullptr : &found->second;
}

std::optional<std::string> CustomProperties::substitute(std::string_view selector, ComponentRange value) {
  const Context context{scopeOf(selector), selector};
  std::optional<std::string> text = substituteRange(context, value);
  if (text || sameElement_.empty()) return text;
  // The selector text's own cascade leaves a reference without a value: the rules that match
  // its element or an ancestor may give one. Only a value this leaves invalid is read again, so
  // what it resolves stays as it is.
  matching_ = true;
  text = substituteRange(context, value);
  matching_ = false;
  return text;
}

std::optional<std::string> CustomProperties::substituteRange(Context context, ComponentRange range) {
  range = trimWhitespace(range);
  std::string out;
  const char* copiedUpTo = range.source().data();
  if (!substituteInto(context, range, copiedUpTo, out)) return std::nullopt;
  const std::string_view source = range.source();
  out.append(copiedUpTo, static_cast<std::size_t>(source.data() + source.size() - copiedUpTo));
  std::size_t& left = budget();
  if (out.size() > kMaxValueBytes || out.size() > left) {
    left = 0;
    return std::nullopt;
  }
  left -= out.size();
  return out;
}

// Copies the text before each var() and the var()'s value into out, from copiedUpTo on.
bool CustomProperties::substituteInto(Context context, ComponentRange range, const char*& copiedUpTo,
                                      std::string& out) {
  // Functions in functions and fallbacks in fallbacks are followed as deep as references are.
  if (depth_ >= kMaxReferenceDepth) return false;
  ++depth_;
  const bool substituted = substituteValues(context, range, copiedUpTo, out);
  --depth_;
  return substituted;
}

bool CustomProperties::substituteValues(Context context, ComponentRange range, const char*& copiedUpTo,
                                        std::string& out) {
  for (const ComponentValue& value : range) {
    if (value.kind == ComponentKind::Preserved) continue;
    if (!isFunction(value, "var")) {
      if (holdsVar(childrenOf(value)) && !substituteInto(context, childrenOf(value), copiedUpTo, out)) return false;
      continue;
    }
    ComponentCursor arguments(childrenOf(value));
    if (arguments.atEnd() || arguments.current().token.type != TokenType::Ident ||
        !arguments.current().token.value.starts_with("--"))
      return false;
    const std::string_view name = arguments.current().token.value;
    arguments.advance();
    const bool hasFallback = !arguments.atEnd() && arguments.current().token.type == TokenType::Comma;
    if (!arguments.atEnd() && !hasFallback) return false;
    out.append(copiedUpTo, static_cast<std::size_t>(value.source().data() - copiedUpTo));
    copiedUpTo = value.source().data() + value.source().size();
    const std::optional<std::string>& resolved = resolve(context, name);
    std::optional<std::string> fallback;
    if (!resolved && hasFallback) {
      const ComponentValue* comma = &arguments.current();
      fallback = substituteRange(context, ComponentRange(comma + comma->size, childrenOf(value).last()));
    }
    if (resolved) {
      out += *resolved;
    } else if (fallback) {
      out += *fallback;
    } else {
      const std::optional<std::string>& matched = fromMatchingRules(context, name);
      if (!matched) return false;
      out += *matched;
    }
    if (out.size() > kMaxValueBytes) return false;
  }
  return true;
}

const ComponentRange* CustomProperties::declaredValue(const Scope* scope, std::string_view name) const {
  if (scope != nullptr) {
    if (const auto own = scope->find(name); own != scope->end()) return &own->second.value;
  }
  if (const auto global = global_.find(name); global != global_.end()) return &global->second.value;
  if (const auto initial = initial_.find(name); initial != initial_.end()) return &initial->second;
  return nullptr;
}

const std::optional<std::string>& CustomProperties::resolve(Context context, std::string_view name) {
  if (matching_) {
    // A value found without the matching rules keeps it; the pass without them has just found
    // those of this declaration.
    if (const auto alone = resolved_.find(context.scope); alone != resolved_.end()) {
      const auto found = alone->second.find(name);
      if (found != alone->second.end() && found->second) return found->second;
    }
  }
  Values& memo = matching_ ? matchingResolved_[context.selector] : resolved_[context.scope];
  if (const auto found = memo.find(name); found != memo.end()) return found->second;
  const bool cycle = std::any_of(resolving_.begin(), resolving_.end(), [&](const Resolving& r) {
    const bool sameContext = matching_ ? r.context.selector == context.selector : r.context.scope == context.scope;
    return sameContext && r.name == name;
  });
  if (cycle) return kInvalid;

  std::optional<std::string> value;
  if (const ComponentRange* declared = declaredValue(context.scope, name)) {
    resolving_.push_back({context, name});
    value = substituteRange(context, *declared);
    resolving_.pop_back();
  }
  // A value found invalid inside a cycle is invalid for every member of it; a member not yet
  // memoised gets there the same way.
  return memo.insert_or_assign(name, std::move(value)).first->second;
}

// A property the selector text's cascade does not declare at all, as the rules matching its
// element or an ancestor give it, resolved where it is declared.
const std::optional<std::string>& CustomProperties::fromMatchingRules(Context context, std::string_view name) {
  if (!matching_ || declaredValue(context.scope, name) != nullptr) return kInvalid;
  Values& memo = fromMatching_[context.selector];
  if (const auto found = memo.find(name); found != memo.end()) return found->second;
  std::optional<std::string> value;
  if (const std::optional<Context> declaring = matchingDeclaration(context.selector, name))
    value = resolve(*declaring, name);
  return memo.insert_or_assign(name, std::move(value)).first->second;
}

// The rule that gives the property to the selector's subject, by the cascade of the rules
// matching it, else to its nearest ancestor that one gives it to.
std::optional<CustomProperties::Context> CustomProperties::matchingDeclaration(std::string_view selector,
                                                                               std::string_view name) {
  auto [at, inserted] = ancestries_.try_emplace(selector);
  if (inserted && spend(matchingBudget_, selector.size())) {
    if (std::optional<std::vector<Compound>> compounds = subjectAndAncestors(selector)) {
      const std::size_t count = compounds->size();
      at->second = Ancestry{std::move(*compounds), std::vector<const std::vector<SameElementIndex::Entry>*>(count)};
    }
  }
  if (!at->second) return std::nullopt;
  Ancestry& ancestry = *at->second;
  for (std::size_t i = 0; i < ancestry.compounds.size(); ++i) {
    if (ancestry.matching[i] == nullptr)
      ancestry.matching[i] = sameElement_.matching(ancestry.compounds[i], matchingBudget_);
    // Where the rules matching a compound are not known, a nearer one may hide behind them.
    if (ancestry.matching[i] == nullptr) return std::nullopt;
    // Each rule looked at costs one from the budget, however many rules share one compound.
    if (!spend(matchingBudget_, ancestry.matching[i]->size() + 1)) return std::nullopt;
    const Context* best = nullptr;
    std::tuple<bool, Specificity, std::size_t> bestRank;
    for (const SameElementIndex::Entry& entry : *ancestry.matching[i]) {
      const Context& candidate = indexed_[entry.id];
      const auto declared = candidate.scope->find(name);
      if (declared == candidate.scope->end()) continue;
      const std::tuple rank{declared->second.important, entry.specificity, declared->second.order};
      if (best != nullptr && rank <= bestRank) continue;
      best = &candidate;
      bestRank = rank;
    }
    if (best != nullptr) return *best;
  }
  return std::nullopt;
}

}  // namespace orv::lowering
