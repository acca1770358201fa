#pragma once
// What a file handed to export or preview holds, told by its first bytes.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace orvtool {

enum class InputKind { Empty, RecordBlock, DocumentBlock, Text };

InputKind classifyInput(const std::vector<std::uint8_t>& bytes);

// "X is a record block: pack it into a document block first (orvcss pack X -o DOCUMENT.bin)".
std::string recordBlockHint(const std::filesystem::path& path);

}  // namespace orvtool
