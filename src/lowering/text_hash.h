#pragma once
// The hash of the stage's maps keyed by texts (custom property names, selector texts, value
// texts): the model's inline hash of bytes in place of the library's, which is a call of its
// own for every lookup.
#include <cstddef>
#include <string_view>

#include "css/model/text_index.h"

namespace orv::lowering {

struct TextHash {
  // Not noexcept on purpose: for a hash that may throw, the standard library keeps each key's
  // hash in its node, so that a lookup compares hashes before texts and nothing is hashed again
  // as the map grows.
  std::size_t operator()(std::string_view text) const { return css::hashBytes(text.data(), text.size()); }
};

}  // namespace orv::lowering
