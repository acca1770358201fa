#pragma once
// The three calls of the filter as the commands use them: bytes in, checked results out.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "hostblocks/record_block.h"
#include "orvcss/host.h"
#include "orvcss/tool_error.h"

namespace orvtool {

// The filter returned a FilterError other than Ok; the text is its name and meaning, or its
// name and what the tool found out about the failure.
class FilterFailure : public ToolError {
 public:
  explicit FilterFailure(std::uint16_t code) : ToolError(describeFilterError(code)), code_(code) {}
  FilterFailure(std::uint16_t code, const std::string& finding)
      : ToolError(filterErrorName(code) + ": " + finding), code_(code) {}
  std::uint16_t code() const { return code_; }

 private:
  std::uint16_t code_;
};

// A record block and its records; the records' item payloads point into bytes, which a
// move keeps in place.
struct CheckedRecordBlock {
  std::vector<std::uint8_t> bytes;  // exactly blockSize bytes
  orv::recordblock::Block block;
};

// Imports a style sheet's bytes as they are in its file (8-bit, or UTF-16 with its mark).
// A block that is not well-formed is a ToolError.
CheckedRecordBlock importStyleSheet(Host& host, std::span<const std::uint8_t> fileBytes);

// Reads a style sheet file (or standard input) and imports it; a failure of the filter names
// the file, and says "empty file" or "no rule in the text" where that is why.
CheckedRecordBlock importStyleSheetFile(Host& host, const std::filesystem::path& path);
// The same for the bytes of a file already read.
CheckedRecordBlock importStyleSheetOf(Host& host, const std::filesystem::path& path,
                                      std::span<const std::uint8_t> bytes);

// Exports a document block to memory and returns the CSS text.
std::string exportToMemory(Host& host, std::span<const std::uint8_t> document);
// Exports a document block into a file the tool opens; returns the count of text bytes.
// OutputFailed carries the system's reason where the system gives one.
std::uint32_t exportToFile(Host& host, std::span<const std::uint8_t> document, const std::filesystem::path& path);

struct FilterInfo {
  std::uint32_t infoSize = 0, oldestVersion = 0, newestVersion = 0, infoFlags = 0;
  std::uint16_t infoFormatCode = 0;
};
FilterInfo readFilterInfo(Host& host);

}  // namespace orvtool
