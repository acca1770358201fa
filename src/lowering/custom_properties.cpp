#include "lowering/custom_properties.h"

#include <algorithm>
#include <array>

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

}  // namespace

bool holdsVar(ComponentRange value) {
  for (const ComponentValue* at = value.first(); at != value.last(); ++at)
    if (isFunction(*at, "var")) return true;
  return false;
}

void CustomProperties::declareIn(Scope& scope, std::string_view name, ComponentRange value, bool important) {
  const auto [at, inserted] = scope.try_emplace(name, Declared{value, important});
  if (!inserted && (important || !at->second.important)) at->second = Declared{value, important};
}

void CustomProperties::declare(std::string_view selector, std::span<const Declaration> declarations) {
  Scope* own = nullptr;
  const bool global = isGlobalSelector(selector);
  for (const Declaration& declaration : declarations) {
    if (!declaration.name.starts_with("--")) continue;
    if (own == nullptr) own = &bySelector_[selector];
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
  return substituteRange(scopeOf(selector), value);
}

std::optional<std::string> CustomProperties::substituteRange(const Scope* scope, ComponentRange range) {
  range = trimWhitespace(range);
  std::string out;
  const char* copiedUpTo = range.source().data();
  if (!substituteInto(scope, range, copiedUpTo, out)) return std::nullopt;
  const std::string_view source = range.source();
  out.append(copiedUpTo, static_cast<std::size_t>(source.data() + source.size() - copiedUpTo));
  if (out.size() > kMaxValueBytes || out.size() > budget_) {
    budget_ = 0;
    return std::nullopt;
  }
  budget_ -= out.size();
  return out;
}

// Copies the text before each var() and the var()'s value into out, from copiedUpTo on.
bool CustomProperties::substituteInto(const Scope* scope, ComponentRange range, const char*& copiedUpTo,
                                      std::string& out) {
  // Functions in functions and fallbacks in fallbacks are followed as deep as references are.
  if (depth_ >= kMaxReferenceDepth) return false;
  ++depth_;
  const bool substituted = substituteValues(scope, range, copiedUpTo, out);
  --depth_;
  return substituted;
}

bool CustomProperties::substituteValues(const Scope* scope, ComponentRange range, const char*& copiedUpTo,
                                        std::string& out) {
  for (const ComponentValue& value : range) {
    if (value.kind == ComponentKind::Preserved) continue;
    if (!isFunction(value, "var")) {
      if (holdsVar(childrenOf(value)) && !substituteInto(scope, childrenOf(value), copiedUpTo, out)) return false;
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
    out.append(copiedUpTo, static_cast<std::size_t>(value.source.data() - copiedUpTo));
    copiedUpTo = value.source.data() + value.source.size();
    const std::optional<std::string>& resolved = resolve(scope, name);
    if (resolved) {
      out += *resolved;
    } else if (hasFallback) {
      const ComponentValue* comma = &arguments.current();
      const std::optional<std::string> fallback =
          substituteRange(scope, ComponentRange(comma + comma->size, childrenOf(value).last()));
      if (!fallback) return false;
      out += *fallback;
    } else {
      return false;
    }
    if (out.size() > kMaxValueBytes) return false;
  }
  return true;
}

const std::optional<std::string>& CustomProperties::resolve(const Scope* scope, std::string_view name) {
  static const std::optional<std::string> kInvalid;
  auto& memo = resolved_[scope];
  if (const auto found = memo.find(name); found != memo.end()) return found->second;
  const bool cycle = std::any_of(resolving_.begin(), resolving_.end(),
                                 [&](const Resolving& r) { return r.scope == scope && r.name == name; });
  if (cycle) return kInvalid;

  const ComponentRange* declared = nullptr;
  if (scope != nullptr) {
    if (const auto own = scope->find(name); own != scope->end()) declared = &own->second.value;
  }
  if (declared == nullptr) {
    if (const auto global = global_.find(name); global != global_.end()) declared = &global->second.value;
  }
  if (declared == nullptr) {
    if (const auto initial = initial_.find(name); initial != initial_.end()) declared = &initial->second;
  }
  std::optional<std::string> value;
  if (declared != nullptr) {
    resolving_.push_back({scope, name});
    value = substituteRange(scope, *declared);
    resolving_.pop_back();
  }
  // A value found invalid inside a cycle is invalid for every member of it; a member not yet
  // memoised gets there the same way.
  return memo.insert_or_assign(name, std::move(value)).first->second;
}

}  // namespace orv::lowering
