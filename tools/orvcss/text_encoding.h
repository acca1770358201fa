#pragma once
// How the tool, as a host, decides the encoding of a style sheet it hands the filter, which
// reads 8-bit ANSI text or UTF-16 with a byte-order mark.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace orvtool {

enum class TextEncoding { Auto, Ansi, Utf8, Utf16 };

// "auto", "ansi", "utf-8" or "utf-16"; nothing for another name.
std::optional<TextEncoding> encodingNamed(std::string_view name);

// What auto takes the bytes for: a byte-order mark decides; otherwise an @charset at the very
// start (UTF-8 for "utf-8", ANSI for any other name); otherwise valid UTF-8 that holds a byte
// above 127 is UTF-8; otherwise ANSI. Never Auto.
TextEncoding detectEncoding(std::span<const std::uint8_t> bytes);

// The text to hand the filter for a style sheet's bytes: 8-bit text as it is, UTF-16 with
// its mark (little-endian assumed and marked where it has none), UTF-8 converted to UTF-16
// with a mark. Bytes that are not the encoding asked for, and what is no style sheet
// (requireStyleSheet), are a ToolError naming the file.
std::vector<std::uint8_t> filterText(std::vector<std::uint8_t> bytes, TextEncoding encoding,
                                     const std::filesystem::path& path);

}  // namespace orvtool
