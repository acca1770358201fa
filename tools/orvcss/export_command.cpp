#include "orvcss/commands.h"
#include "orvcss/file_io.h"
#include "orvcss/filter_calls.h"
#include "orvcss/style_name_check.h"

namespace orvtool {

int runExport(Host& host, const std::filesystem::path& input, const std::optional<std::filesystem::path>& output) {
  const std::vector<std::uint8_t> document = readFile(host, input);
  try {
    if (output) {
      exportToFile(host, document, *output);
    } else {
      writeStandardOutput(exportToMemory(host, document));
    }
  } catch (const FilterFailure& failure) {
    throw ToolError("export of " + displayPath(input) + " failed: " + describeExportFailure(failure, document));
  }
  return 0;
}

}  // namespace orvtool
