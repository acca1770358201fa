#pragma once
// Selectors are identified by their text; the SelectorKind follows from it.
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "css/model/text_index.h"

namespace orv::css {

enum class SelectorKind { Selector = 0, Simple = 1, Wildcard = 2, Dot = 3, Hash = 4 };

// A plain record of 16 bytes, the text and its hash for the style sheet's index, made once when
// the selector is read; the text lies in the style sheet's arena (or elsewhere, as long as the
// selector is used). A sheet holds one for every selector it reads, and only tests ask for the
// kind.
class Selector {
 public:
  explicit Selector(std::string_view text)
      : data_(text.data()), size_(checkedSize(text.size())), hash_(TextIndex<char>::hashOf(text)) {}

  std::string_view text() const { return {data_, size_}; }
  std::uint32_t hash() const { return hash_; }
  // "*", element "." class, element "#" identifier (the first "." wins over any "#"), or simple.
  SelectorKind kind() const {
    const std::string_view text = this->text();
    if (text == "*") return SelectorKind::Wildcard;
    if (text.find('.') != std::string_view::npos) return SelectorKind::Dot;
    if (text.find('#') != std::string_view::npos) return SelectorKind::Hash;
    return SelectorKind::Simple;
  }
  // For a Dot or Hash selector: the text in front of the separator (maybe empty) and after it;
  // empty for the other kinds.
  std::string_view element() const { return qualified() ? text().substr(0, separatorAt()) : std::string_view(); }
  std::string_view name() const { return qualified() ? text().substr(separatorAt() + 1) : std::string_view(); }

 private:
  bool qualified() const {
    const SelectorKind kind = this->kind();
    return kind == SelectorKind::Dot || kind == SelectorKind::Hash;
  }
  std::size_t separatorAt() const {
    const std::size_t dot = text().find('.');
    return dot != std::string_view::npos ? dot : text().find('#');
  }
  static std::uint32_t checkedSize(std::size_t size) {
    // A selector of 4 GB: beyond any test.
    if (size > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("selector text too long");
    return static_cast<std::uint32_t>(size);
  }

  const char* data_;
  std::uint32_t size_;
  std::uint32_t hash_;
};
static_assert(sizeof(Selector) <= 16, "a selector stays small");

using SelectorList = std::vector<Selector>;

}  // namespace orv::css
