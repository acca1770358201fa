#include "orvcss/commands.h"
#include "orvcss/document_packing.h"
#include "orvcss/file_io.h"

namespace orvtool {

int runPack(Host& host, const std::filesystem::path& input, const std::filesystem::path& output,
            std::optional<std::uint16_t> version) {
  writeFile(host, output, packRecords(readRecordBlock(host, input), version));
  return 0;
}

}  // namespace orvtool
