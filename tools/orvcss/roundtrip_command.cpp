#include <cstdio>

#include "orvcss/commands.h"
#include "orvcss/document_packing.h"
#include "orvcss/file_io.h"
#include "orvcss/global_block.h"
#include "orvcss/roundtrip_report.h"
#include "orvcss/style_name_check.h"

namespace orvtool {
namespace {

// The records of the CSS that came back; none when the text gives none. The text gets its
// terminating zeros in place, and loses them again.
std::optional<CheckedRecordBlock> importReturned(Host& host, std::string& css) {
  const std::size_t size = css.size();
  css.append(4, '\0');
  std::optional<CheckedRecordBlock> returned;
  try {
    returned.emplace(importStyleSheet(host, std::span(reinterpret_cast<const std::uint8_t*>(css.data()), css.size())));
  } catch (const FilterFailure&) {
    // no text, or no rule in it: nothing came back
  }
  css.resize(size);
  return returned;
}

}  // namespace

int runRoundtrip(Host& host, const RoundtripOptions& options) {
  if (options.json && !options.report) throw UsageError("--json goes with --report");
  const std::filesystem::path css = options.output.value_or("-");
  if (options.report && options.output && isStandardStream(css)) {
    throw UsageError("the report goes to standard output: -o - cannot send the CSS there too");
  }
  if (options.output) refuseOutputOntoInput(css, {options.input});

  std::optional<CheckedRecordBlock> imported = importStyleSheetFile(host, options.input, options.encoding);
  // The report goes on past the names export refuses, and lists them.
  RecordProgress progress(host, imported->recordCount());
  PackedDocument packed = packRecords(*imported, {std::nullopt, options.skipRefused || options.report}, progress);
  if (options.skipRefused) reportLeftOut(packed);
  if (!options.report) imported.reset();  // only the report reads the records again
  std::string text;
  if (packed.styleCount != 0) {
    // The document lives in global memory alone while export reads it.
    GlobalBlock document(host, packed.bytes);
    std::vector<std::uint8_t>().swap(packed.bytes);
    try {
      text = exportToMemory(host, document);
    } catch (const FilterFailure& failure) {
      throw ToolError("export of the records of " + displayPath(options.input) +
                      " failed: " + describeExportFailure(host, failure, document.view(), "--skip-refused"));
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
  std::string().swap(text);
  OutputFile out(host, "-");
  const std::unique_ptr<TripReportWriter> writer = options.json ? tripReportJson(out) : tripReportText(out);
  compareTrip(displayPath(options.input), *imported, packed.kept, options.skipRefused, returned ? &*returned : nullptr,
              *writer, progress);
  out.commit();
  return 0;
}

}  // namespace orvtool
