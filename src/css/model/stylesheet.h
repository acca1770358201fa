#pragma once
// The in-memory style sheet: an ordered list of rules, resolved by exact selector text.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "css/model/declaration.h"
#include "css/model/selector.h"
#include "css/model/text_index.h"

namespace orv::css {

struct Rule {
  SelectorList selectors;
  DeclarationList declarations;

  bool matches(const Selector& selector) const;
};

// Everything all rules with one selector text declare; the later value of a property wins.
class ResolvedStyle {
 public:
  explicit ResolvedStyle(std::string name);
  const std::string& name() const { return name_; }
  std::size_t size() const;
  // The empty text when the style has no entry for the property.
  const std::string& valueOf(PropertyId property) const;
  // Takes a copy of the value.
  void set(PropertyId property, const std::string& value);
  // Refers to the value instead: one that lives at least as long as the style, such as the
  // value of a declaration of the same style sheet.
  void setBorrowed(PropertyId property, const std::string& value);
  // Room for this many entries of the vocabulary, so that filling the style allocates once.
  void reserve(std::size_t entries);

 private:
  std::string name_;
  // For each PropertyId of the vocabulary: its entry's position in values_ plus one, 0 for none.
  std::array<std::uint8_t, prop::kCount> slots_{};
  std::vector<const std::string*> values_;
  // Entries of PropertyIds outside the vocabulary, which declarations may still carry.
  std::map<PropertyId, const std::string*> otherEntries_;
  // The values given to set, which the entries refer to.
  std::vector<std::unique_ptr<std::string>> copies_;
};

class Stylesheet {
 public:
  Stylesheet();
  virtual ~Stylesheet();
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

 private:
  // What the style sheet knows of one selector text.
  struct TextEntry {
    // The key: the text of an indexed selector or the name of a resolved style, both of which
    // stay where they are as long as the style sheet lives.
    std::string_view text;
    // The rules with a selector of this text, in order, each once: the first, and the others
    // (most texts have no others).
    const Rule* firstRule = nullptr;
    std::vector<const Rule*> laterRules;
    const ResolvedStyle* resolved = nullptr;
  };
  static constexpr std::size_t kResolvedStylesPerBlock = 256;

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
  static void forEachRule(const TextEntry& entry, Visit visit);
  ResolvedStyle& newResolvedStyle(const std::string& name);

  std::vector<std::unique_ptr<Rule>> rules_;
  std::size_t indexedRules_ = 0;
  std::vector<TextEntry> entries_;
  // Positions in entries_ by text.
  TextIndex<char> index_;
  std::vector<SelectorSlot> selectorSlots_;
  // Blocks that are never filled beyond their first capacity, so the styles never move.
  std::vector<std::vector<ResolvedStyle>> resolvedStyles_;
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
  // None without a value text; outer quotes stripped; ColorDecl / DisplayDecl by property.
  std::unique_ptr<Declaration> createDeclaration(PropertyId property, const std::string* value) const;
  // The same for a value text that is there.
  std::unique_ptr<Declaration> createDeclaration(PropertyId property, std::string_view value) const;
};

}  // namespace orv::css
