#include "orvcss/commands.h"
#include "orvcss/document_packing.h"
#include "orvcss/file_io.h"
#include "orvcss/style_name_check.h"

namespace orvtool {

int runRoundtrip(Host& host, const std::filesystem::path& input) {
  const std::vector<std::uint8_t> document = packRecords(importStyleSheetFile(host, input), std::nullopt);
  try {
    writeStandardOutput(exportToMemory(host, document));
  } catch (const FilterFailure& failure) {
    throw ToolError("export of the records of " + displayPath(input) +
                    " failed: " + describeExportFailure(failure, document));
  }
  return 0;
}

}  // namespace orvtool
