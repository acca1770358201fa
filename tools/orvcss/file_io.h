#pragma once
// Whole-file reading and writing; failures name the file and the system's reason.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "orvcss/host.h"

namespace orvtool {

std::vector<std::uint8_t> readFile(Host& host, const std::filesystem::path& path);
void writeFile(Host& host, const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
void writeFile(Host& host, const std::filesystem::path& path, std::string_view text);
// Standard output, in binary on every system.
void writeStandardOutput(std::string_view text);

}  // namespace orvtool
