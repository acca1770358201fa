#pragma once
// Record blocks read from files, and their records wrapped into a document block.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "orvcss/filter_calls.h"
#include "orvcss/host.h"

namespace orvtool {

// A record block file, checked; a malformed block is a ToolError naming the file.
CheckedRecordBlock readRecordBlock(Host& host, const std::filesystem::path& path);

// The minimal document block holding the block's records as its style table; without a
// version it carries the newest the filter accepts.
std::vector<std::uint8_t> packRecords(const CheckedRecordBlock& records, std::optional<std::uint16_t> version);

}  // namespace orvtool
