#pragma once
// The tool's commands. Each returns the exit status; failures are thrown as ToolError.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "orvcss/document_packing.h"
#include "orvcss/host.h"
#include "orvcss/text_encoding.h"

namespace orvtool {

struct ImportOptions {
  std::vector<std::filesystem::path> inputs;
  bool json = false;
  bool list = false;                            // with output: print the listing too
  std::optional<std::filesystem::path> output;  // the raw record block
  std::optional<std::filesystem::path> outDir;  // batch mode
  TextEncoding encoding = TextEncoding::Auto;
  bool explain = false;  // what became of each declaration, in place of the records
};

struct RoundtripOptions {
  std::filesystem::path input;
  std::optional<std::filesystem::path> output;  // the CSS that comes back
  bool skipRefused = false;
  bool report = false;  // what the trip keeps and loses, in place of the CSS
  bool json = false;    // the report as JSON
  TextEncoding encoding = TextEncoding::Auto;
};

struct ExportOptions {
  std::filesystem::path input;
  std::optional<std::filesystem::path> output;
  bool utf8 = false;  // the CSS converted from the ANSI code page to UTF-8
};

int runImport(Host& host, const ImportOptions& options);
int runBatchImport(Host& host, const ImportOptions& options);
int runPack(Host& host, const std::filesystem::path& input, const std::filesystem::path& output,
            const PackOptions& options);
int runExport(Host& host, const ExportOptions& options);
int runRoundtrip(Host& host, const RoundtripOptions& options);
// An HTML page of a style sheet's records or of a document block's styles.
int runPreview(Host& host, const std::filesystem::path& input, const std::optional<std::filesystem::path>& output,
               TextEncoding encoding);
int runInfo(Host& host, bool json);
// The lowered text of a style sheet (Orv_LowerCss; the text as the filter reads it, its
// terminating zeros appended in place for the call), and the command that prints it.
std::vector<std::uint8_t> lowerStyleSheet(Host& host, const std::filesystem::path& path,
                                          std::vector<std::uint8_t>& text);
// The records of --modern made with one lowering whose text the caller keeps: the sheet is
// lowered (Orv_LowerCss), and the lowered text imported as it stands (importLoweredText,
// Orv_Import), which is what Orv_ImportModern does inside. A sheet the filter cannot lower,
// or that lowers to no text, fails as its modern import fails.
std::vector<std::uint8_t> lowerForImport(Host& host, const std::filesystem::path& path,
                                         std::vector<std::uint8_t>& bytes);
// The lowered text is written in the encoding the input was read in.
int runLower(Host& host, const std::filesystem::path& input, const std::optional<std::filesystem::path>& output,
             TextEncoding encoding);
// The tool's version and the document versions export accepts.
int runVersion(Host& host);

}  // namespace orvtool
