#pragma once
// The in-memory style sheet: an ordered list of rules, resolved by exact selector text.
#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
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
  std::size_t size() const { return values_.size() + otherEntries_.size(); }
  // The empty text when there is no value for the property.
  // Inline, as a conversion asks for dozens of properties per style, most of them absent.
  std::string_view valueOf(PropertyId property) const {
    if (property < 0 || property >= prop::kCount) return otherValueOf(property);
    const std::uint8_t slot = slots_[static_cast<std::size_t>(property)];
    return slot == 0 ? std::string_view() : values_[(slot & kPosition) - 1u];
  }
  // Replaces an earlier value of the property, unless that one is important and this one is
  // not; false when it does not. Inline, as resolving sets one value per matching declaration.
  bool set(PropertyId property, std::string_view value, bool important = false) {
    if (property < 0 || property >= prop::kCount) return setOther(property, value, important);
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
  // Room for this many properties of the vocabulary, so that filling allocates once.
  void reserve(std::size_t properties);
  // No values; the room stays.
  void clear();

 private:
  struct OtherEntry {
    std::string_view value;
    bool important;
  };
  std::string_view otherValueOf(PropertyId property) const;
  bool setOther(PropertyId property, std::string_view value, bool important);

  // A slot's high bit marks the value important, the rest is its position.
  static constexpr std::uint8_t kImportant = 0x80;
  static constexpr std::uint8_t kPosition = 0x7F;
  static_assert(prop::kCount <= kPosition, "a slot must hold every entry position beside the mark");
  // For each PropertyId of the vocabulary: its entry's position in values_ plus one, 0 for none.
  std::array<std::uint8_t, prop::kCount> slots_{};
  std::vector<std::string_view> values_;
  // Entries of PropertyIds outside the vocabulary, which declarations may still carry.
  std::map<PropertyId, OtherEntry> otherEntries_;
};

// Everything all rules with one selector text declare; the later value of a property wins,
// except over an important one.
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
  std::string_view valueOf(PropertyId property) const { return values_->valueOf(property); }
  // Takes a copy of the value; for a style of its own only.
  void set(PropertyId property, std::string_view value);

 private:
  // What a style of its own owns: its name, its values and copies of them.
  struct Own {
    std::string name;
    PropertyValues values;
    Arena copies;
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

  // Where the texts of the selectors and declarations of its rules are kept.
  Arena& arena() { return arena_; }
  // Takes a copy of both ranges; the texts they refer to must live as long as the style sheet.
  void addRule(std::span<const Selector> selectors, std::span<const Declaration> declarations);
  const std::vector<Rule>& rules() const { return rules_; }
  bool isEmpty() const { return rules_.empty(); }

  // Cached by exact text; a rule added after the first resolve of a text does not change it.
  const ResolvedStyle& resolve(std::string_view selectorText);
  // Every declaration of every rule that has a selector with this text, in rule order.
  DeclarationRefs matchingDeclarations(std::string_view selectorText);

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
  // A declaration that an earlier important one of its property holds off is left out.
  void resolveInto(TextRef text, PropertyValues& values, DeclarationRefs& declarations) const;
  // The one rule with a selector of this text; null when more rules have one.
  const Rule* soleRule(TextRef text) const {
    const TextEntry& entry = entries_[text.entry_];
    return entry.laterRules == 0 && entry.firstRule != kNoRule ? &rules_[entry.firstRule] : nullptr;
  }

 private:
  static constexpr std::uint32_t kNoRule = std::numeric_limits<std::uint32_t>::max();

  // What the style sheet knows of one selector text.
  struct TextEntry {
    // The key: the text of an indexed selector or the name of a resolved style, both of which
    // stay where they are as long as the style sheet lives.
    std::string_view text;
    // The rules with a selector of this text, in order, each once: the first, and the others
    // (most texts have no others), which lie in laterRules_, all by position in rules_.
    // 24 bytes in all, as a sheet holds one entry for every distinct selector text.
    std::uint32_t firstRule = kNoRule;
    std::uint32_t laterRules = 0;  // position in laterRules_ of the last plus one, 0 for none
  };
  static_assert(sizeof(TextEntry) <= 24, "an entry stays small");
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
  // The position in entries_ of a text an indexed rule or a resolve has met, or null.
  const std::uint32_t* positionOf(std::string_view selectorText, std::size_t hash) const;
  template <typename Visit>
  void forEachRule(const TextEntry& entry, Visit visit) const;
  // The values of the rules of a text; those of a text with one rule are made once per rule
  // and shared by its selectors.
  const PropertyValues& valuesOf(const TextEntry& entry);

  Arena arena_;
  std::vector<Rule> rules_;
  std::size_t indexedRules_ = 0;
  std::vector<TextEntry> entries_;
  std::vector<LaterRule> laterRules_;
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
