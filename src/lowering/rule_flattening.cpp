#include "lowering/rule_flattening.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <limits>
#include <unordered_map>

#include "lowering/component_cursor.h"
#include "lowering/media_query.h"
#include "lowering/nesting_limit.h"
#include "lowering/selector_lowering.h"

namespace orv::lowering {
namespace {

constexpr std::size_t kUnlayered = std::numeric_limits<std::size_t>::max();

enum class AtRuleKind : std::uint8_t { Media, Supports, Layer, Property, Dropped };

AtRuleKind atRuleKindOf(std::string_view name) {
  if (equalsIgnoringCase(name, "media")) return AtRuleKind::Media;
  if (equalsIgnoringCase(name, "supports")) return AtRuleKind::Supports;
  if (equalsIgnoringCase(name, "layer")) return AtRuleKind::Layer;
  if (equalsIgnoringCase(name, "property")) return AtRuleKind::Property;
  return AtRuleKind::Dropped;
}

// A layer's name: identifiers joined by "." with nothing between them.
bool isLayerName(ComponentRange name) {
  bool identifierNext = true;
  for (const ComponentValue& value : name) {
    if (identifierNext ? value.token.type != TokenType::Ident : !isDelim(value, '.')) return false;
    identifierNext = !identifierNext;
  }
  return !identifierNext;
}

class Flattener {
 public:
  Flattener(const DeclarationTest& supported, TextEncoding encoding, DeclarationObserver* observer)
      : supported_(supported), encoding_(encoding), observer_(observer) {}

  void ruleList(std::span<const Rule> rules, const std::vector<std::string>& parents, std::string_view layer,
                int depth) {
    for (const Rule& rule : rules) {
      if (rule.isAtRule) {
        atRule(rule, parents, layer, depth);
      } else {
        styleRule(rule, parents, layer, depth);
      }
    }
  }

  FlatSheet finish() {
    // Layers in the order they were first named, the unlayered rules after them.
    if (!ranks_.empty())
      std::stable_sort(ranked_.begin(), ranked_.end(),
                       [](const Ranked& a, const Ranked& b) { return a.layer < b.layer; });
    sheet_.rules.reserve(ranked_.size());
    // The declarations are all in; where they lie is fixed from here on.
    for (const Ranked& ranked : ranked_)
      sheet_.rules.push_back(
          {ranked.selectors, std::span<const Declaration>(sheet_.declarations).subspan(ranked.begin, ranked.count)});
    return std::move(sheet_);
  }

 private:
  // A rule, its declarations a run of the sheet's.
  struct Ranked {
    std::size_t layer;
    const SelectorList* selectors;
    std::size_t begin = 0, count = 0;
  };

  void styleRule(const Rule& rule, const std::vector<std::string>& parents, std::string_view layer, int depth) {
    if (depth >= kMaxBlockDepth) return dropped(rule, BlockDrop::NestedTooDeep);
    SelectorList selectors = lowerSelectors(rule.prelude, parents, encoding_);
    if (selectors.empty()) return dropped(rule, BlockDrop::NoSelector);
    blockContents(childrenOf(*rule.block), sheet_.selectorLists.emplace_back(std::move(selectors)), layer, depth + 1);
  }

  // Declarations go to a rule of the selectors; a nested rule ends it, and the declarations
  // after it make another, so that the order of the block is kept.
  void blockContents(ComponentRange contents, const SelectorList& selectors, std::string_view layer, int depth) {
    std::vector<BlockItem>& items = itemsAt(depth);
    items.clear();
    parseBlockContents(contents, items);
    // The declarations since the last nested rule: those of sheet_.declarations from `begin`.
    std::size_t begin = sheet_.declarations.size();
    const auto flush = [&] {
      const std::size_t count = sheet_.declarations.size() - begin;
      if (count != 0) ranked_.push_back({rankOf(layer), &selectors, begin, count});
    };
    // A rule written with an empty block stays, as a style without declarations.
    if (items.empty()) ranked_.push_back({rankOf(layer), &selectors, begin, 0});
    for (const BlockItem& item : items) {
      if (item.isDeclaration) {
        sheet_.declarations.push_back(item.declaration);
        continue;
      }
      flush();
      if (item.rule.isAtRule) {
        atRule(item.rule, selectors, layer, depth);
      } else {
        styleRule(item.rule, selectors, layer, depth);
      }
      // The nested rule's declarations, if any, are its own.
      begin = sheet_.declarations.size();
    }
    flush();
  }

  // A conditional block's contents: rules, or declarations and rules inside a style rule.
  void groupContents(const Rule& rule, const std::vector<std::string>& parents, std::string_view layer, int depth) {
    if (rule.block == nullptr) return;
    if (depth >= kMaxBlockDepth) return dropped(rule, BlockDrop::NestedTooDeep);
    if (!parents.empty()) {
      blockContents(childrenOf(*rule.block), parents, layer, depth + 1);
      return;
    }
    std::vector<Rule>& rules = rulesAt(depth);
    rules.clear();
    parseRuleList(childrenOf(*rule.block), rules);
    ruleList(rules, parents, layer, depth + 1);
  }

  void atRule(const Rule& rule, const std::vector<std::string>& parents, std::string_view layer, int depth) {
    // untestable: the implicit default of a switch with a case for every kind
    switch (atRuleKindOf(rule.name)) {
      case AtRuleKind::Media:
        if (mediaMatches(rule.prelude)) return groupContents(rule, parents, layer, depth);
        return dropped(rule, BlockDrop::NotForPrint);
      case AtRuleKind::Supports:
        if (supportsMatches(rule.prelude, supported_)) return groupContents(rule, parents, layer, depth);
        return dropped(rule, BlockDrop::Unsupported);
      case AtRuleKind::Layer:
        return layerRule(rule, parents, layer, depth);
      case AtRuleKind::Property:
        propertyRule(rule);
        break;
      case AtRuleKind::Dropped:
        break;
    }
    // @property, @container, @import, @font-face, @keyframes, @page and the rest: nothing of
    // them stays.
    dropped(rule, equalsIgnoringCase(rule.name, "container") ? BlockDrop::Container : BlockDrop::AtRuleRemoved);
  }

  void dropped(const Rule& rule, BlockDrop why) {
    if (observer_ != nullptr && rule.block != nullptr) observer_->blockDropped(rule, why);
  }

  void layerRule(const Rule& rule, const std::vector<std::string>& parents, std::string_view layer, int depth) {
    const bool anonymous = trimWhitespace(rule.prelude).empty();
    std::vector<std::string> names;
    bool named = !anonymous;  // every name of the list a layer name
    if (named) {
      forEachCommaPart(rule.prelude, [&](ComponentRange part) {
        const ComponentRange name = trimWhitespace(part);
        if (!isLayerName(name)) named = false;
        names.push_back(std::string(layer) + (layer.empty() ? "" : ".") + std::string(name.source()));
      });
    }
    if (rule.block == nullptr) {
      // A statement that names no layer, or one not by a layer's name, is invalid and ignored.
      if (named)
        for (const std::string& name : names) rankOf(name);
      return;
    }
    if (!anonymous && !named) return dropped(rule, BlockDrop::AtRuleRemoved);
    if (names.size() > 1) return dropped(rule, BlockDrop::SeveralLayers);  // a block belongs to one layer
    // A layer without a name is a layer of its own.
    const std::string name = anonymous ? std::string(layer) + "\x01" + std::to_string(anonymous_++) : names[0];
    rankOf(name);
    layerNames_.push_back(name);
    groupContents(rule, parents, layerNames_.back(), depth);
  }

  void propertyRule(const Rule& rule) {
    if (rule.block == nullptr) return;
    const ComponentRange name = trimWhitespace(rule.prelude);
    if (name.empty() || name.first()->token.type != TokenType::Ident) return;
    std::vector<BlockItem> items;
    parseBlockContents(childrenOf(*rule.block), items);
    for (const BlockItem& item : items) {
      if (item.isDeclaration && equalsIgnoringCase(item.declaration.name, "initial-value"))
        sheet_.initialValues.push_back({name.first()->token.value, item.declaration.value});
    }
  }

  std::size_t rankOf(std::string_view layer) {
    if (layer.empty()) return kUnlayered;
    const auto [at, inserted] = ranks_.try_emplace(std::string(layer), ranks_.size());
    return at->second;
  }

  // The parsed contents of the blocks under way, one vector for each depth, reused.
  std::vector<BlockItem>& itemsAt(int depth) {
    while (items_.size() <= static_cast<std::size_t>(depth)) items_.emplace_back();
    return items_[static_cast<std::size_t>(depth)];
  }
  std::vector<Rule>& rulesAt(int depth) {
    while (rules_.size() <= static_cast<std::size_t>(depth)) rules_.emplace_back();
    return rules_[static_cast<std::size_t>(depth)];
  }

  const DeclarationTest& supported_;
  TextEncoding encoding_;
  DeclarationObserver* observer_;
  std::deque<std::vector<BlockItem>> items_;
  std::deque<std::vector<Rule>> rules_;
  FlatSheet sheet_;
  std::vector<Ranked> ranked_;
  std::unordered_map<std::string, std::size_t> ranks_;
  std::deque<std::string> layerNames_;  // the names the rules of a layer view
  std::size_t anonymous_ = 0;
};

}  // namespace

bool dropsBlock(std::string_view name, ComponentRange prelude) {
  const AtRuleKind kind = atRuleKindOf(name);
  return kind == AtRuleKind::Dropped || (kind == AtRuleKind::Media && !mediaMatches(prelude));
}

FlatSheet flattenRules(std::span<const Rule> styleSheet, const DeclarationTest& supported, TextEncoding encoding,
                       DeclarationObserver* observer) {
  Flattener flattener(supported, encoding, observer);
  flattener.ruleList(styleSheet, {}, {}, 0);
  return flattener.finish();
}

}  // namespace orv::lowering
