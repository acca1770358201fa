#pragma once
// Whole-file reading and writing; failures name the file and the system's reason. The
// name "-" stands for standard input when read and for standard output when written.
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "orvcss/host.h"

namespace orvtool {

bool isStandardStream(const std::filesystem::path& path);

// The whole file, read into a buffer of its size and a few bytes more, so that appending a
// text's terminating zeros does not move it.
std::vector<std::uint8_t> readFile(Host& host, const std::filesystem::path& path);
void writeFile(Host& host, const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
void writeFile(Host& host, const std::filesystem::path& path, std::string_view text);
// Standard output, in binary on every system.
void writeStandardOutput(std::string_view text);

// Binary output (-o -) to a terminal is a UsageError: it would only garble the screen.
void refuseBinaryOntoTerminal(const Host& host, const std::filesystem::path& output, const std::string& what);

// An output that is one of the inputs (the same file, by device and inode) is a UsageError.
void refuseOutputOntoInput(const std::filesystem::path& output, std::initializer_list<std::filesystem::path> inputs);

}  // namespace orvtool
