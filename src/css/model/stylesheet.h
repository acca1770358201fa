#pragma once
// The in-memory style sheet: an ordered list of rules, resolved by exact selector text.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "css/model/arena.h"
#include "css/model/ascii.h"
#include "css/model/declaration.h"
#include "css/model/selector.h"
#include "css/model/text_index.h"

namespace orv::css {

// A rule: its selectors and its declarations, each a range in the style sheet's arena.
struct Rule {
  std::span<const Selector> selectors;
  std::span<const Declaration> declarations;
};

// The value that wins for each property among some declarations, kept as references to the
// values, which must live at least as long: the last important one, or else the last one.
class PropertyValues {
 public:
  std::size_t size() const { return values_.size(); }
  // The empty text when there is no value for the property; a PropertyId outside the
  // vocabulary, which no declaration the reader makes carries, has none.
  // Inline, as a conversion asks for dozens of properties per style, most of them absent.
  std::string_view valueOf(PropertyId property) const {
    if (property < 0 || property >= prop::kCount) return {};
    const std::uint8_t slot = slots_[static_cast<std::size_t>(property)];
    return slot == 0 ? std::string_view() : values_[(slot & kPosition) - 1u];
  }
  // Replaces an earlier value of the property, unless that one is important and this one is
  // not; false when it does not, and for a PropertyId outside the vocabulary. Inline, as
  // resolving sets one value per matching declaration.
  bool set(PropertyId property, std::string_view value, bool important = false) {
    if (property < 0 || property >= prop::kCount) return false;
    std::uint8_t& slot = slots_[static_cast<std::size_t>(property)];
    const std::uint8_t mark = important ? kImportant : 0;
    if (slot != 0) {
      if ((slot & kImportant) > mark) return false;
      values_[(slot & kPosition) - 1u] = value;
      slot |= mark;
      return true;
    }
    values_.push_back(value);
    slot = static_cast<std::uint8_t>(values_.size() | mark);
    return true;
  }
  // No values; the room stays.
  void clear();

 private:
  // A slot's high bit marks the value important, the rest is its position.
  static constexpr std::uint8_t kImportant = 0x80;
  static constexpr std::uint8_t kPosition = 0x7F;
  static_assert(prop::kCount <= kPosition, "a slot must hold every entry position beside the mark");
  // For each PropertyId of the vocabulary: its entry's position in values_ plus one, 0 for none.
  std::array<std::uint8_t, prop::kCount> slots_{};
  std::vector<std::string_view> values_;
};

// Everything all rules with one selector text declare; the later value of a property wins,
// except over an important one.
class ResolvedStyle {
 public:
  // The name and the values are views, of the style sheet's or of the caller's storage.
  ResolvedStyle(std::string_view name, const PropertyValues& values) : name_(name), values_(&values) {}
  std::string_view name() const { return name_; }
  std::size_t size() const { return values_->size(); }
  // The empty text when the style has no entry for the property.
  std::string_view valueOf(PropertyId property) const { return values_->valueOf(property); }

 private:
  std::string_view name_;
  const PropertyValues* values_;
};

class Stylesheet {
 public:
  Stylesheet();
  ~Stylesheet();
  Stylesheet(const Stylesheet&) = delete;
  Stylesheet& operator=(const Stylesheet&) = delete;

  // Where the texts of the selectors and declarations of its rules are kept.
  Arena& arena() { return arena_; }
  // Takes a copy of both ranges; the texts they refer to must live as long as the style sheet.
  void addRule(std::span<const Selector> selectors, std::span<const Declaration> declarations);
  const std::vector<Rule>& rules() const { return rules_; }
  bool isEmpty() const { return rules_.empty(); }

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
  // The values and the declarations of every rule with a selector of this text, filled into
  // the caller's storage in one pass, so that one import reuses the same for every style.
  // A declaration that an earlier important one of its property holds off is left out.
  void resolveInto(TextRef text, PropertyValues& values, DeclarationRefs& declarations) const;
  // The one rule with a selector of this text; null when more rules have one.
  const Rule* soleRule(TextRef text) const {
    const TextEntry& entry = entries_[text.entry_];
    return entry.laterRules == 0 ? &rules_[entry.firstRule] : nullptr;
  }

 private:
  // What the style sheet knows of one selector text.
  struct TextEntry {
    // The key: the text of the first selector of the text, which stays where it is as long as
    // the style sheet lives.
    std::string_view text;
    // The rules with a selector of this text, in order, each once: the first, and the others
    // (most texts have no others), which lie in laterRules_, all by position in rules_.
    // 24 bytes in all, as a sheet holds one entry for every distinct selector text.
    std::uint32_t firstRule = 0;
    std::uint32_t laterRules = 0;  // position in laterRules_ of the last plus one, 0 for none
  };
  static_assert(sizeof(TextEntry) <= 24, "an entry stays small");
  // A rule of a text after its first. The later rules of all texts share one array, so that
  // none costs an allocation of its own; those of one text form a ring that its entry holds by
  // the last, so that both adding a rule and visiting them in order are direct.
  struct LaterRule {
    std::uint32_t rule;
    std::uint32_t next;  // position in laterRules_ of the next of the text, or of its first
  };

  // Each indexed selector, in order: its text's entry, and whether it was the first with it.
  struct SelectorSlot {
    std::uint32_t entry;
    bool first;
  };

  // Indexes the rules added since the last lookup, so every rule is indexed once in all.
  void indexNewRules();
  // Adds a rule after the others of the entry's text.
  void addLaterRule(TextEntry& entry, std::uint32_t rule);
  template <typename Visit>
  void forEachRule(const TextEntry& entry, Visit visit) const;

  Arena arena_;
  std::vector<Rule> rules_;
  std::size_t indexedRules_ = 0;
  std::vector<TextEntry> entries_;
  std::vector<LaterRule> laterRules_;
  // Positions in entries_ by text.
  TextIndex<char> index_;
  std::vector<SelectorSlot> selectorSlots_;
};

template <typename Visit>
void Stylesheet::forEachSelector(Visit visit) {
  indexNewRules();
  std::size_t at = 0;
  for (const Rule& rule : rules_) {
    for (const Selector& selector : rule.selectors) {
      const SelectorSlot slot = selectorSlots_[at++];
      visit(selector, TextRef(slot.entry), slot.first);
    }
  }
}

// Creates selectors and declarations. Holds no state.
class StyleFactory {
 public:
  static const StyleFactory& instance() {
    static constexpr StyleFactory kFactory;
    return kFactory;
  }

  // The selector views its text, which must live as long as it is used.
  Selector createSelector(std::string_view text) const { return Selector(text); }
  // Outer quotes stripped; the declaration views the value until a DeclarationList keeps it.
  Declaration createDeclaration(PropertyId property, std::string_view value) const {
    return {property, StripQuotes(value)};
  }
};

}  // namespace orv::css
