#include <cstdio>

#include "orvcss/commands.h"
#include "orvcss/document_packing.h"
#include "orvcss/file_io.h"
#include "orvcss/roundtrip_report.h"
#include "orvcss/style_name_check.h"

namespace orvtool {
namespace {

// The records of the CSS that came back; none when the text gives none.
std::optional<CheckedRecordBlock> importReturned(Host& host, const std::string& css) {
  try {
    return importStyleSheet(host, std::span(reinterpret_cast<const std::uint8_t*>(css.data()), css.size()));
  } catch (const FilterFailure&) {
    return std::nullopt;  // no text, or no rule in it: nothing came back
  }
}

}  // namespace

int runRoundtrip(Host& host, const RoundtripOptions& options) {
  if (options.json && !options.report) throw UsageError("--json goes with --report");
  const std::filesystem::path css = options.output.value_or("-");
  if (options.report && options.output && isStandardStream(css)) {
    throw UsageError("the report goes to standard output: -o - cannot send the CSS there too");
  }
  if (options.output) refuseOutputOntoInput(css, {options.input});

  const CheckedRecordBlock imported = importStyleSheetFile(host, options.input, options.encoding);
  // The report goes on past the names export refuses, and lists them.
  RecordProgress progress(host, imported.recordCount());
  const PackedDocument packed = packRecords(imported, {std::nullopt, options.skipRefused || options.report}, progress);
  if (options.skipRefused) reportLeftOut(packed);
  std::string text;
  if (packed.styleCount != 0) {
    try {
      text = exportToMemory(host, packed.bytes);
    } catch (const FilterFailure& failure) {
      throw ToolError("export of the records of " + displayPath(options.input) +
                      " failed: " + describeExportFailure(host, failure, packed.bytes, "--skip-refused"));
    }
  }
  if (text.empty())
    std::fputs(("orvcss: no style of " + displayPath(options.input) + " was exported\n").c_str(), stderr);

  if (!options.report) {
    writeFile(host, css, text);
    return 0;
  }
  if (options.output) writeFile(host, css, text);
  const std::optional<CheckedRecordBlock> returned = importReturned(host, text);
  const TripReport report = compareTrip(displayPath(options.input), imported.parsed(), packed.kept, options.skipRefused,
                                        returned ? std::optional(returned->parsed()) : std::nullopt);
  writeStandardOutput(options.json ? tripReportJson(report) : tripReportText(report));
  return 0;
}

}  // namespace orvtool
