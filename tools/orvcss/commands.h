#pragma once
// The tool's commands. Each returns the exit status; failures are thrown as ToolError.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "orvcss/host.h"

namespace orvtool {

struct ImportOptions {
  std::vector<std::filesystem::path> inputs;
  bool json = false;
  std::optional<std::filesystem::path> output;  // the raw record block
  std::optional<std::filesystem::path> outDir;  // batch mode
};

int runImport(Host& host, const ImportOptions& options);
int runBatchImport(Host& host, const ImportOptions& options);
// Without a version the document carries the newest version the filter accepts.
int runPack(Host& host, const std::filesystem::path& input, const std::filesystem::path& output,
            std::optional<std::uint16_t> version);
int runExport(Host& host, const std::filesystem::path& input, const std::optional<std::filesystem::path>& output);
int runRoundtrip(Host& host, const std::filesystem::path& input);
// An HTML page of a style sheet's records or of a document block's styles.
int runPreview(Host& host, const std::filesystem::path& input, const std::optional<std::filesystem::path>& output);
int runInfo(Host& host, bool json);

}  // namespace orvtool
