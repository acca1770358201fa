#pragma once
// Numbers that look random but repeat from run to run: a linear congruential generator from a
// fixed seed, for tests that try many generated inputs.
#include <cstddef>
#include <cstdint>

namespace orv::lowering {

class FixedRandom {
 public:
  explicit FixedRandom(std::uint32_t seed) : state_(seed) {}

  // A number from 0 to bound - 1.
  std::uint32_t operator()(std::size_t bound) {
    state_ = state_ * 1103515245u + 12345u;
    return static_cast<std::uint32_t>((state_ >> 8) % bound);
  }

 private:
  std::uint32_t state_;
};

}  // namespace orv::lowering
