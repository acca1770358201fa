#pragma once
// The in-memory style sheet: an ordered list of rules, resolved by exact selector text.
#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "css/model/declaration.h"
#include "css/model/selector.h"
#include "css/model/text_index.h"

namespace orv::css {

// Rules come from the cell pool: a style sheet holds many of them.
struct Rule : cells::Pooled {
  SelectorList selectors;
  DeclarationList declarations;
};
static_assert(sizeof(Rule) <= cells::kCellBytes, "a rule fits a cell of the pool");

// The last value of each property among some declarations, kept as references to the
// values, which must live at least as long.
class PropertyValues {
 public:
  std::size_t size() const { return values_.size() + otherEntries_.size(); }
  // The empty text when there is no value for the property.
  // Inline, as a conversion asks for dozens of properties per style, most of them absent.
  const std::string& valueOf(PropertyId property) const {
    if (property < 0 || property >= prop::kCount) return otherValueOf(property);
    const std::uint8_t slot = slots_[static_cast<std::size_t>(property)];
    return slot == 0 ? NoValue() : *values_[slot - 1u];
  }
  // Replaces an earlier value of the property.
  void set(PropertyId property, const std::string& value);
  // Room for this many properties of the vocabulary, so that filling allocates once.
  void reserve(std::size_t properties);
  // No values; the room stays.
  void clear();

 private:
  static const std::string& NoValue();
  const std::string& otherValueOf(PropertyId property) const;

  // For each PropertyId of the vocabulary: its entry's position in values_ plus one, 0 for none.
  std::array<std::uint8_t, prop::kCount> slots_{};
  std::vector<const std::string*> values_;
  // Entries of PropertyIds outside the vocabulary, which declarations may still carry.
  std::map<PropertyId, const std::string*> otherEntries_;
};

// Everything all rules with one selector text declare; the later value of a property wins.
class ResolvedStyle {
 public:
  // A style of its own, filled by set.
  explicit ResolvedStyle(std::string name);
  // A style of a style sheet: its name and its values are the sheet's, and may be shared with
  // the other selectors of the same rules.
  ResolvedStyle(std::string_view name, const PropertyValues& values) : name_(name), values_(&values) {}
  std::string_view name() const { return name_; }
  std::size_t size() const { return values_->size(); }
  // The empty text when the style has no entry for the property.
  const std::string& valueOf(PropertyId property) const { return values_->valueOf(property); }
  // Takes a copy of the value; for a style of its own only.
  void set(PropertyId property, const std::string& value);

 private:
  // What a style of its own owns: its name, its values and copies of them.
  struct Own {
    std::string name;
    PropertyValues values;
    std::vector<std::unique_ptr<std::string>> copies;
  };

  std::string_view name_;
  const PropertyValues* values_;
  std::unique_ptr<Own> own_;
};

class Stylesheet {
 public:
  Stylesheet();
  ~Stylesheet();
  Stylesheet(const Stylesheet&) = delete;
  Stylesheet& operator=(const Stylesheet&) = delete;

  void addRule(std::unique_ptr<Rule> rule);
  const std::vector<std::unique_ptr<Rule>>& rules() const { return rules_; }
  bool isEmpty() const { return rules_.empty(); }

  // Cached by exact text; a rule added after the first resolve of a text does not change it.
  const ResolvedStyle& resolve(const std::string& selectorText);
  // Every declaration of every rule that has a selector with this text, in rule order.
  DeclarationRefs matchingDeclarations(const std::string& selectorText);

  // A selector text as the style sheet has found it, for lookups without a search.
  class TextRef {
    friend class Stylesheet;
    explicit TextRef(std::uint32_t entry) : entry_(entry) {}
    std::uint32_t entry_;
  };
  // Every selector of every rule, in order, as visit(selector, its text, whether it is the
  // first selector with that text). Visiting them all this way looks nothing up; visit must
  // not add rules.
  template <typename Visit>
  void forEachSelector(Visit visit);
  const ResolvedStyle& resolve(TextRef text);
  DeclarationRefs matchingDeclarations(TextRef text);
  // The values and the declarations of every rule with a selector of this text, filled into
  // the caller's storage in one pass, so that one import reuses the same for every style.
  void resolveInto(TextRef text, PropertyValues& values, DeclarationRefs& declarations) const;
  // The one rule with a selector of this text; null when more rules have one.
  const Rule* soleRule(TextRef text) const {
    const TextEntry& entry = entries_[text.entry_];
    return entry.laterRules == 0 ? entry.firstRule : nullptr;
  }

 private:
  // What the style sheet knows of one selector text.
  struct TextEntry {
    // The key: the text of an indexed selector or the name of a resolved style, both of which
    // stay where they are as long as the style sheet lives.
    std::string_view text;
    // The rules with a selector of this text, in order, each once: the first, and the others
    // (most texts have no others), which lie in laterRuleLists_. 32 bytes in all, as a sheet
    // holds one entry for every distinct selector text.
    const Rule* firstRule = nullptr;
    std::uint32_t firstRuleIndex = 0;  // firstRule's position in rules_
    std::uint32_t laterRules = 0;      // position in laterRuleLists_ plus one, 0 for none
  };
  static_assert(sizeof(TextEntry) <= 32, "an entry stays small");
  // Styles and value sets go in blocks that are never filled beyond their first capacity, so
  // that they never move.
  template <typename T>
  class StableBlocks {
   public:
    template <typename... Arguments>
    T& emplace(Arguments&&... arguments) {
      if (blocks_.empty() || blocks_.back().size() == blocks_.back().capacity()) {
        // Blocks double from 16 up to 256, so that a small sheet takes little room.
        const std::size_t capacity = blocks_.empty() ? 16 : std::min<std::size_t>(2 * blocks_.back().capacity(), 256);
        blocks_.emplace_back().reserve(capacity);
      }
      return blocks_.back().emplace_back(std::forward<Arguments>(arguments)...);
    }

   private:
    std::vector<std::vector<T>> blocks_;
  };

  // Each indexed selector, in order: its text's entry, and whether it was the first with it.
  struct SelectorSlot {
    std::uint32_t entry;
    bool first;
  };

  // Indexes the rules added since the last lookup, so every rule is indexed once in all.
  void indexNewRules();
  // The position in entries_ of a text an indexed rule or a resolve has met, or null.
  const std::uint32_t* positionOf(std::string_view selectorText, std::size_t hash) const;
  template <typename Visit>
  void forEachRule(const TextEntry& entry, Visit visit) const;
  // The values of the rules of a text; those of a text with one rule are made once per rule
  // and shared by its selectors.
  const PropertyValues& valuesOf(const TextEntry& entry);

  std::vector<std::unique_ptr<Rule>> rules_;
  std::size_t indexedRules_ = 0;
  std::vector<TextEntry> entries_;
  std::vector<std::vector<const Rule*>> laterRuleLists_;
  // The resolved style of each entry, by position in entries_; made by the first resolve.
  std::vector<const ResolvedStyle*> resolvedOf_;
  // Positions in entries_ by text.
  TextIndex<char> index_;
  std::vector<SelectorSlot> selectorSlots_;
  StableBlocks<ResolvedStyle> resolvedStyles_;
  StableBlocks<PropertyValues> values_;
  std::vector<const PropertyValues*> valuesOfRule_;  // by position in rules_, null until made
};

template <typename Visit>
void Stylesheet::forEachSelector(Visit visit) {
  indexNewRules();
  std::size_t at = 0;
  for (const auto& rule : rules_) {
    for (const auto& selector : rule->selectors) {
      if (selector == nullptr) continue;
      const SelectorSlot slot = selectorSlots_[at++];
      visit(*selector, TextRef(slot.entry), slot.first);
    }
  }
}

// Creates rules, lists, selectors and declarations. Holds no state.
class StyleFactory {
 public:
  static const StyleFactory& instance();

  std::unique_ptr<SimpleSelector> createSimpleSelector(std::string text) const;
  std::unique_ptr<WildcardSelector> createWildcardSelector() const;
  std::unique_ptr<DotSelector> createDotSelector(std::string_view element, std::string_view className) const;
  std::unique_ptr<HashSelector> createHashSelector(std::string_view element, std::string_view identifier) const;
  // Takes over both lists' contents; a missing list gives a rule with two empty lists.
  std::unique_ptr<Rule> createRule(std::unique_ptr<SelectorList> selectors,
                                   std::unique_ptr<DeclarationList> declarations) const;
  // The same for lists that are there, taken over without a list object of their own.
  std::unique_ptr<Rule> createRule(SelectorList&& selectors, DeclarationList&& declarations) const;
  // None without a value text; outer quotes stripped.
  std::unique_ptr<Declaration> createDeclaration(PropertyId property, const std::string* value) const;
  // The same for a value text that is there.
  std::unique_ptr<Declaration> createDeclaration(PropertyId property, std::string_view value) const;
};

}  // namespace orv::css
