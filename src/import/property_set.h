#pragma once
// A set of PropertyIds of the vocabulary, one bit each, so that a conversion tells at once
// whether a style has any of the properties it reads.
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "css/model/vocabulary.h"

namespace orv::import {

class PropertySet {
 public:
  constexpr PropertySet() = default;
  constexpr PropertySet(std::initializer_list<css::PropertyId> properties) {
    for (const css::PropertyId property : properties) add(property);
  }

  // A PropertyId outside the vocabulary is left out: no conversion reads one.
  constexpr void add(css::PropertyId property) {
    if (property < 0 || property >= css::prop::kCount) return;
    const auto bit = static_cast<std::size_t>(property);
    words_[bit / kWordBits] |= std::uint64_t{1} << (bit % kWordBits);
  }
  constexpr bool intersects(const PropertySet& other) const {
    return ((words_[0] & other.words_[0]) | (words_[1] & other.words_[1])) != 0;
  }

 private:
  static constexpr std::size_t kWordBits = 64;
  static_assert(css::prop::kCount <= 2 * kWordBits, "two words hold every PropertyId");
  std::array<std::uint64_t, 2> words_{};
};

}  // namespace orv::import
