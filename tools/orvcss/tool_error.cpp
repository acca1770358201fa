/*
 * Puts filter codes, paths and system errors into the words of the tool's messages. Filter codes
 * are looked up in a single table, and both functions that describe them also accept a code
 * outside it.
 */
#include "orvcss/tool_error.h"

#include <system_error>

#include "orvcss/orvcss.h"

namespace orvtool {

namespace {

struct Known {
  std::uint16_t code;
  const char* name;
  const char* meaning;
};

// A code without an entry here is reported as "unknown code" and its number, with no meaning after
// it.
constexpr Known kKnown[] = {
    {ORV_OK, "Ok", "the conversion completed"},
    {ORV_BAD_INPUT, "BadInput", "the input handed over is missing or malformed"},
    {ORV_NO_MEMORY, "NoMemory", "a global memory block for the output cannot be allocated, resized or locked"},
    {ORV_OUTPUT_FAILED, "OutputFailed", "the export destination cannot be written"},
    {ORV_FAILED, "Failed", "the conversion failed (text without any rule, or an internal failure)"},
    {ORV_VERSION_TOO_NEW, "VersionTooNew",
     "the document block was written by a newer host format version than the filter accepts"},
    {ORV_BAD_STYLE_NAME, "BadStyleName", "a style name cannot be turned into a selector"},
};

const Known* find(std::uint16_t code) {
  for (const Known& k : kKnown) {
    if (k.code == code) return &k;
  }
  return nullptr;
}

}  // namespace

std::string filterErrorName(std::uint16_t code) {
  const Known* known = find(code);
  return known ? std::string(known->name) + " (" + std::to_string(code) + ")" : "unknown code " + std::to_string(code);
}

std::string describeFilterError(std::uint16_t code) {
  const Known* known = find(code);
  return known ? filterErrorName(code) + ": " + known->meaning : filterErrorName(code);
}

std::string displayPath(const std::filesystem::path& path) {
  if (path == "-") return "standard input";
  // In C++20 u8string() holds char8_t, which does not convert to std::string, so the UTF-8 bytes
  // are copied one by one.
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

void throwSystemError(const std::filesystem::path& path, const std::string& action, int error) {
  // `error` is an errno value, as generic_category expects; the caller must capture it before
  // another call can overwrite errno.
  throw ToolError(displayPath(path) + ": cannot " + action + ": " + std::generic_category().message(error));
}

}  // namespace orvtool
