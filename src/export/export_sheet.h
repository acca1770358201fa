#pragma once
// The rules of one export, held flat: every selector and value text lies in one character
// arena, a declaration is a property and a part of its rule's text, a rule a range of
// declarations. Three growing arrays in all, however many styles the table holds.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "css/model/vocabulary.h"

namespace orv::exporter {

class ExportSheet {
 public:
  // A part of a rule's text, counted from the rule's first byte. A rule's text is a style's
  // name and a few hundred bytes of values, so 32 bits reach every part.
  struct TextPart {
    std::uint32_t offset = 0;
    std::uint32_t size = 0;
  };
  struct Declaration {
    css::PropertyId property;
    TextPart value;
  };
  struct Rule {
    std::size_t textBegin;  // in the arena
    std::uint32_t selectorSize;
    std::uint32_t firstDeclaration;
    std::uint32_t endDeclaration;
  };

  // Writing one rule: beginRule, its selector text appended to text(), then each declaration
  // begun and its value appended to text(), then endRule.
  void beginRule() {
    const std::uint32_t first = count(declarations_.size());
    rules_.push_back({text_.size(), 0, first, first});
    selectorOpen_ = true;
  }
  void beginDeclaration(css::PropertyId property) {
    closeOpenText();
    declarations_.push_back({property, {openRuleSize(), 0}});
    ++rules_.back().endDeclaration;
  }
  void addDeclaration(css::PropertyId property, std::string_view value) {
    beginDeclaration(property);
    text_ += value;
  }
  // Where the open selector or value is written.
  std::string& text() { return text_; }
  // A rule that got no declaration is taken back, its selector text with it.
  void endRule();

  const std::vector<Rule>& rules() const { return rules_; }
  std::span<const Declaration> declarations(const Rule& rule) const {
    return std::span(declarations_).subspan(rule.firstDeclaration, rule.endDeclaration - rule.firstDeclaration);
  }
  std::string_view selector(const Rule& rule) const {
    return std::string_view(text_).substr(rule.textBegin, rule.selectorSize);
  }
  std::string_view value(const Rule& rule, const Declaration& declaration) const {
    return std::string_view(text_).substr(rule.textBegin + declaration.value.offset, declaration.value.size);
  }

 private:
  // Throws std::length_error for a count beyond 32 bits.
  static std::uint32_t count(std::size_t value) {
    // untestable: a count beyond 32 bits, which no style table reaches
    if (value > std::numeric_limits<std::uint32_t>::max()) refuseCount();
    return static_cast<std::uint32_t>(value);
  }
  [[noreturn]] static void refuseCount();
  std::uint32_t openRuleSize() const { return count(text_.size() - rules_.back().textBegin); }
  // Ends the selector or the value being written where the text ends now.
  void closeOpenText() {
    Rule& rule = rules_.back();
    if (selectorOpen_) {
      rule.selectorSize = openRuleSize();
      selectorOpen_ = false;
      // untestable: a rule's selector closes only as its first declaration begins
    } else if (rule.endDeclaration != rule.firstDeclaration) {
      TextPart& value = declarations_.back().value;
      value.size = openRuleSize() - value.offset;
    }
  }

  std::string text_;
  std::vector<Declaration> declarations_;
  std::vector<Rule> rules_;
  bool selectorOpen_ = false;
};

}  // namespace orv::exporter
