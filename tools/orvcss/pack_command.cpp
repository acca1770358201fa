/*
 * Refuses an unsuitable output before any input is read, then checks and packs the records in
 * memory and writes the finished block in one go, so a failed pack leaves the output unopened.
 */
#include "orvcss/commands.h"
#include "orvcss/document_packing.h"
#include "orvcss/file_io.h"

namespace orvtool {

int runPack(Host& host, const std::filesystem::path& input, const std::filesystem::path& output,
            const PackOptions& options) {
  refuseOutputOntoInput(output, {input});
  refuseBinaryOntoTerminal(host, output, "the document block");
  const CheckedRecordBlock records = readPackableRecordBlock(host, input);
  RecordProgress progress(host, records.recordCount());
  const PackedDocument packed = packRecords(records, options, progress);
  reportLeftOut(packed);
  writeFile(host, output, packed.bytes);
  return 0;
}

}  // namespace orvtool
