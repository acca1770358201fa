#pragma once
// Where a {} block ends, found by a scan of its bytes that builds no tokens: for the blocks the
// stage drops whole, which need their extent and nothing else. The scan reads strings, comments
// and brackets as the tokenizer does; a block holding what only the tokenizer reads exactly (an
// escape outside a string, a url()) is left to it.
#include <cstddef>
#include <optional>
#include <string_view>

namespace orv::lowering {

struct BlockExtent {
  std::size_t end = 0;  // past the closing "}", or the text's size
  bool closed = false;  // false: the text ended inside the block
};

// The block whose "{" is at text[opening]; nothing where the tokenizer must read it.
std::optional<BlockExtent> scanBlock(std::string_view text, std::size_t opening);

}  // namespace orv::lowering
