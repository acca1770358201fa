#pragma once
// The rules of one export, held flat: every selector and value text lies in one character
// arena, a declaration is a property and a range of it, a rule a range of declarations. Three
// growing arrays in all, however many styles the table holds.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "css/model/vocabulary.h"

namespace orv::exporter {

class ExportSheet {
 public:
  struct TextRange {
    std::size_t begin = 0;
    std::size_t end = 0;
  };
  struct Declaration {
    css::PropertyId property;
    TextRange value;
  };
  struct Rule {
    TextRange selector;
    std::size_t firstDeclaration;
    std::size_t endDeclaration;
  };

  // Writing one rule: beginRule, its selector text appended to text(), then each declaration
  // begun and its value appended to text(), then endRule.
  void beginRule() {
    rules_.push_back({{text_.size(), text_.size()}, declarations_.size(), declarations_.size()});
    selectorOpen_ = true;
  }
  void beginDeclaration(css::PropertyId property) {
    closeOpenText();
    declarations_.push_back({property, {text_.size(), text_.size()}});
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
  std::string_view text(TextRange range) const {
    return std::string_view(text_).substr(range.begin, range.end - range.begin);
  }

 private:
  // Ends the selector or the value being written where the text ends now.
  void closeOpenText() {
    if (selectorOpen_) {
      rules_.back().selector.end = text_.size();
      selectorOpen_ = false;
    } else if (rules_.back().endDeclaration != rules_.back().firstDeclaration) {
      declarations_.back().value.end = text_.size();
    }
  }

  std::string text_;
  std::vector<Declaration> declarations_;
  std::vector<Rule> rules_;
  bool selectorOpen_ = false;
};

}  // namespace orv::exporter
