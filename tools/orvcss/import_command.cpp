#include "orvcss/commands.h"
#include "orvcss/file_io.h"
#include "orvcss/filter_calls.h"
#include "orvcss/listing.h"

namespace orvtool {

int runImport(Host& host, const ImportOptions& options) {
  if (options.outDir) return runBatchImport(host, options);
  if (options.inputs.size() != 1) throw UsageError("several style sheets need --out-dir DIR");
  const std::filesystem::path& input = options.inputs.front();
  const CheckedRecordBlock imported = importStyleSheetFile(host, input);
  if (options.output) writeFile(host, *options.output, imported.bytes);
  const BlockListing listing = describeBlock(displayPath(input), imported.block);
  writeStandardOutput(options.json ? listingJson(listing) : listingText(listing));
  return 0;
}

}  // namespace orvtool
