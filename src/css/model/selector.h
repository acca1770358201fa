#pragma once
// Selectors are identified by their text; the SelectorKind follows from it.
#include <string_view>
#include <vector>

namespace orv::css {

enum class SelectorKind { Selector = 0, Simple = 1, Wildcard = 2, Dot = 3, Hash = 4 };

// A plain record of the text alone, which lies in the style sheet's arena (or elsewhere, as
// long as the selector is used): a sheet holds one for every selector it reads, and only
// tests ask for the kind.
class Selector {
 public:
  explicit Selector(std::string_view text) : text_(text) {}

  std::string_view text() const { return text_; }
  // "*", element "." class, element "#" identifier (the first "." wins over any "#"), or simple.
  SelectorKind kind() const {
    if (text_ == "*") return SelectorKind::Wildcard;
    if (text_.find('.') != std::string_view::npos) return SelectorKind::Dot;
    if (text_.find('#') != std::string_view::npos) return SelectorKind::Hash;
    return SelectorKind::Simple;
  }
  // For a Dot or Hash selector: the text in front of the separator (maybe empty) and after it;
  // empty for the other kinds.
  std::string_view element() const { return qualified() ? text_.substr(0, separatorAt()) : std::string_view(); }
  std::string_view name() const { return qualified() ? text_.substr(separatorAt() + 1) : std::string_view(); }

 private:
  bool qualified() const {
    const SelectorKind kind = this->kind();
    return kind == SelectorKind::Dot || kind == SelectorKind::Hash;
  }
  std::size_t separatorAt() const {
    const std::size_t dot = text_.find('.');
    return dot != std::string_view::npos ? dot : text_.find('#');
  }

  std::string_view text_;
};

using SelectorList = std::vector<Selector>;

}  // namespace orv::css
