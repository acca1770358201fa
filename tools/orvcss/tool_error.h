#pragma once
// A failure the tool reports in one line and answers with a non-zero exit status.
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace orvtool {

class ToolError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A command line the tool cannot act on; answered with exit status 2.
class UsageError : public ToolError {
 public:
  using ToolError::ToolError;
};

// "BadInput (1)", for any code.
std::string filterErrorName(std::uint16_t code);
// "BadInput (1): the input handed over is missing or malformed", for any code.
std::string describeFilterError(std::uint16_t code);

// A path as the user wrote it, in UTF-8; "-" is "standard input".
std::string displayPath(const std::filesystem::path& path);

// "PATH: cannot ACTION: REASON" with the system's text for the current errno.
[[noreturn]] void throwSystemError(const std::filesystem::path& path, const std::string& action, int error);

}  // namespace orvtool
