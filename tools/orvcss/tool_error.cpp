#include "orvcss/tool_error.h"

#include <system_error>

namespace orvtool {

std::string describeFilterError(std::uint16_t code) {
  struct Known {
    std::uint16_t code;
    const char* name;
    const char* meaning;
  };
  static constexpr Known known[] = {
      {0, "Ok", "the conversion completed"},
      {1, "BadInput", "the input handed over is missing or malformed"},
      {3, "NoMemory", "a global memory block for the output cannot be allocated, resized or locked"},
      {5, "OutputFailed", "the export destination cannot be written"},
      {9, "Failed", "the conversion failed (text without any rule, or an internal failure)"},
      {10, "VersionTooNew", "the document block was written by a newer host format version than the filter accepts"},
      {11, "BadStyleName", "a style name cannot be turned into a selector"},
  };
  for (const Known& k : known) {
    if (k.code == code) return std::string(k.name) + " (" + std::to_string(code) + "): " + k.meaning;
  }
  return "unknown code " + std::to_string(code);
}

std::string displayPath(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

void throwSystemError(const std::filesystem::path& path, const std::string& action, int error) {
  throw ToolError(displayPath(path) + ": cannot " + action + ": " + std::generic_category().message(error));
}

}  // namespace orvtool
