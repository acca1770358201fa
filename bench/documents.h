#pragma once
// Document blocks for the export benchmarks.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace orvbench {

// The most styles one style table can hold: its count is a 16-bit field.
constexpr std::size_t kMaxStyles = 65535;

// A packed document of `styles` styles as a word processor keeps them: paragraph styles in
// chains of four, each based on the one before it, and character styles among them, with
// fonts, sizes, colours, indents, spacing, frames and lists varying from style to style.
std::vector<std::uint8_t> makeStyleDocument(std::size_t styles);
// A document whose every header field takes values from a fixed-seed generator: odd frames,
// list types and bullets, special colours, "body" and "[NORMAL]" names, parents out of reach.
std::vector<std::uint8_t> makeVariedStyleDocument(std::size_t styles);

}  // namespace orvbench
