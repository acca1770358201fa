// orvcss: a command-line host for the style-sheet filter.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <exception>

#include "orvcss/commands.h"
#include "orvcss/tool_error.h"

namespace {

using namespace orvtool;
namespace fs = std::filesystem;

fs::path pathOf(const std::string& utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }

std::vector<fs::path> pathsOf(const std::vector<std::string>& texts) {
  std::vector<fs::path> paths;
  for (const std::string& text : texts) paths.push_back(pathOf(text));
  return paths;
}

std::optional<fs::path> optionalPath(const std::string& text) {
  if (text.empty()) return std::nullopt;
  return pathOf(text);
}

void fail(const std::string& message) { std::fputs(("orvcss: " + message + "\n").c_str(), stderr); }

int run(const std::vector<std::string>& arguments) {
  CLI::App app("orvcss: imports CSS style sheets into host style records and exports host styles as CSS", "orvcss");
  app.require_subcommand(1);
  // On Windows CLI11 would take /path for an option.
  app.allow_windows_style_options(false);

  std::vector<std::string> importInputs;
  std::string importOutput, importOutDir;
  bool importJson = false;
  CLI::App* import = app.add_subcommand("import", "import style sheets and show their records");
  import->add_option("STYLE.css", importInputs, "style sheets (several need --out-dir)")->required();
  import->add_flag("--json", importJson, "show the records as JSON (with --out-dir: also write DIR/<name>.json)");
  import->add_option("-o,--output", importOutput, "write the raw record block to this file");
  import->add_option("--out-dir", importOutDir, "convert every style sheet in parallel into DIR/<name>.bin");

  std::string packInput, packOutput;
  unsigned packVersion = 0;
  CLI::App* pack = app.add_subcommand("pack", "wrap a record block into a minimal document block");
  pack->add_option("RECORDS.bin", packInput, "a record block, as import -o writes it")->required();
  pack->add_option("-o,--output", packOutput, "the document block to write")->required();
  pack->add_option("--version", packVersion, "the document block's formatVersion")
      ->check(CLI::Range(0u, 65535u))
      ->default_str("the newest the filter accepts");

  std::string exportInput, exportOutput;
  CLI::App* exportCommand = app.add_subcommand("export", "export the styles of a document block as CSS");
  exportCommand->add_option("DOCUMENT.bin", exportInput, "a document block, as pack writes it")->required();
  exportCommand->add_option("-o,--output", exportOutput, "write the CSS to this file instead of standard output");

  std::string roundtripInput;
  CLI::App* roundtrip = app.add_subcommand("roundtrip", "import, pack and export, and show the CSS that comes back");
  roundtrip->add_option("STYLE.css", roundtripInput, "a style sheet")->required();

  std::string previewInput, previewOutput;
  CLI::App* preview = app.add_subcommand("preview", "draw a style sheet's records or a document's styles as HTML");
  preview->add_option("INPUT", previewInput, "a style sheet, or a document block as pack writes it")->required();
  preview->add_option("-o,--output", previewOutput, "write the page to this file instead of standard output");

  bool infoJson = false;
  CLI::App* info = app.add_subcommand("info", "show the filter's information record");
  info->add_flag("--json", infoJson, "as JSON");

  try {
    // CLI11 takes the arguments after the program's name, last first.
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    if (!reversed.empty()) reversed.pop_back();
    app.parse(reversed);
  } catch (const CLI::Success& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    fail(std::string(e.what()) + " (see orvcss --help)");
    return 2;
  }

  std::unique_ptr<Host> host = makeHost();
  if (*import) {
    ImportOptions options;
    options.inputs = pathsOf(importInputs);
    options.json = importJson;
    options.output = optionalPath(importOutput);
    options.outDir = optionalPath(importOutDir);
    return runImport(*host, options);
  }
  if (*pack) {
    const std::optional<std::uint16_t> version =
        pack->count("--version") ? std::optional<std::uint16_t>(static_cast<std::uint16_t>(packVersion)) : std::nullopt;
    return runPack(*host, pathOf(packInput), pathOf(packOutput), version);
  }
  if (*exportCommand) return runExport(*host, pathOf(exportInput), optionalPath(exportOutput));
  if (*roundtrip) return runRoundtrip(*host, pathOf(roundtripInput));
  if (*preview) return runPreview(*host, pathOf(previewInput), optionalPath(previewOutput));
  return runInfo(*host, infoJson);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return run(utf8Arguments(argc, argv));
  } catch (const UsageError& e) {
    fail(std::string(e.what()) + " (see orvcss --help)");
    return 2;
  } catch (const std::exception& e) {
    fail(e.what());
    return 1;
  } catch (...) {
    fail("unexpected failure");
    return 1;
  }
}
