#pragma once
// Copies and clears whose size, from 16 bytes to a few hundred, is fixed when compiling. As
// one memcpy or memset of the whole size, or as a loop, GCC 12 on x86-64 makes each of them a
// repeated string instruction (rep movs, rep stos), whose start-up costs more than the move
// itself at these sizes; written out in 16-byte pieces, the last overlapping the one before,
// they become a few vector loads and stores.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

namespace orv::platform {
namespace fixed_size_moves {

inline constexpr std::size_t kPiece = 16;

template <std::size_t Size, typename Move, std::size_t... Pieces>
void eachPiece(const Move& move, std::index_sequence<Pieces...>) {
  static_assert(Size >= kPiece);
  (move(Pieces * kPiece), ...);
  move(Size - kPiece);
}

}  // namespace fixed_size_moves

// Copies Size bytes between places that do not overlap.
template <std::size_t Size>
void copyFixedSize(std::uint8_t* target, const std::uint8_t* source) {
  using namespace fixed_size_moves;
  eachPiece<Size>([&](std::size_t at) { std::memcpy(target + at, source + at, kPiece); },
                  std::make_index_sequence<Size / kPiece>());
}

template <std::size_t Size>
void clearFixedSize(std::uint8_t* target) {
  using namespace fixed_size_moves;
  constexpr std::array<std::uint8_t, kPiece> kZero{};
  eachPiece<Size>([&](std::size_t at) { std::memcpy(target + at, kZero.data(), kPiece); },
                  std::make_index_sequence<Size / kPiece>());
}

}  // namespace orv::platform
