#pragma once
// Inputs the robustness tests share: a style sheet that reaches every kind of field and item
// the import writes, at any length, and the document a host packs from what it imports to.
#include <cstdint>
#include <string>
#include <vector>

namespace orvrobust {

// `rules` rules with distinct selectors, cycling through paragraph, character, list, table
// and cell styles and the shorthands that fill them.
std::string variedStyleSheet(int rules);

// The document block made from the records that the text imports to (which must succeed).
std::vector<std::uint8_t> documentOf(const std::string& css);

}  // namespace orvrobust
