#pragma once
// A selector is its text: rules are found by the exact text of their selectors.
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "css/model/text_index.h"

namespace orv::css {

// A plain record of 16 bytes, the text and its hash for the style sheet's index, made once when
// the selector is read; the text lies in the style sheet's arena (or elsewhere, as long as the
// selector is used). A sheet holds one for every selector it reads.
class Selector {
 public:
  explicit Selector(std::string_view text)
      : data_(text.data()), size_(checkedSize(text.size())), hash_(TextIndex<char>::hashOf(text)) {}

  std::string_view text() const { return {data_, size_}; }
  std::uint32_t hash() const { return hash_; }

 private:
  static std::uint32_t checkedSize(std::size_t size) {
    // untestable: a selector of 4 GB, beyond any test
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
