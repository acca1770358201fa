#pragma once
// What a file handed to the tool holds, told by its first bytes.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace orvtool {

enum class InputKind { Empty, RecordBlock, DocumentBlock, OtherFormat, Text };

InputKind classifyInput(std::span<const std::uint8_t> bytes);

// "X is a record block: pack it into a document block first (orvcss pack X -o DOCUMENT.bin)".
std::string recordBlockHint(const std::filesystem::path& path);
// "X is a PNG image, neither a style sheet nor a document block", for InputKind::OtherFormat.
std::string otherFormatMessage(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// A style sheet's bytes, as the tool reads them unless told they are UTF-16 without a mark:
// a record block, a document block, a file of another format or one that holds a zero byte
// before more text is a ToolError saying what it is.
void requireStyleSheet(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

}  // namespace orvtool
