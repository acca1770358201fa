#pragma once
// Selectors are identified by their text; the record also tells the SelectorKind.
#include <cstddef>
#include <string_view>
#include <vector>

namespace orv::css {

enum class SelectorKind { Selector = 0, Simple = 1, Wildcard = 2, Dot = 3, Hash = 4 };

// A plain record; its text lies in the style sheet's arena (or elsewhere, as long as the
// selector is used).
class Selector {
 public:
  Selector(std::string_view text, SelectorKind kind) : text_(text), kind_(kind) {}
  // A Dot or Hash selector, whose separator is the character at separatorAt.
  Selector(std::string_view text, SelectorKind kind, std::size_t separatorAt)
      : text_(text), elementSize_(separatorAt), kind_(kind) {}

  std::string_view text() const { return text_; }
  SelectorKind kind() const { return kind_; }
  // For a Dot or Hash selector: the text in front of the separator (maybe empty) and after it;
  // empty for the other kinds.
  std::string_view element() const { return qualified() ? text_.substr(0, elementSize_) : std::string_view(); }
  std::string_view name() const { return qualified() ? text_.substr(elementSize_ + 1) : std::string_view(); }

 private:
  bool qualified() const { return kind_ == SelectorKind::Dot || kind_ == SelectorKind::Hash; }

  std::string_view text_;
  std::size_t elementSize_ = 0;
  SelectorKind kind_;
};

using SelectorList = std::vector<Selector>;

}  // namespace orv::css
