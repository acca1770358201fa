#pragma once
// The name a mistyped word most likely meant, for "did you mean import?".
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvtool {

// The name within two edits (insertions, deletions, substitutions, or swaps of neighbours)
// of the word, the closest first, or one the word begins; nothing when none is that close.
std::optional<std::string> closestName(std::string_view word, const std::vector<std::string>& names);

}  // namespace orvtool
