#include "orvcss/document_packing.h"

#include <cstdio>

#include "hostblocks/document_writer.h"
#include "orvcss/file_io.h"
#include "orvcss/style_name_check.h"
#include "orvcss/text_format.h"

namespace orvtool {

namespace rb = orv::recordblock;
namespace rec = orv::record;

CheckedRecordBlock readRecordBlock(Host& host, const std::filesystem::path& path) {
  CheckedRecordBlock result;
  result.bytes = readFile(host, path);
  const orv::ByteView bytes(result.bytes.data(), result.bytes.size());
  if (auto problem = rb::findProblem(bytes)) {
    throw ToolError(displayPath(path) + ": not a well-formed record block: " + *problem);
  }
  result.block = rb::parse(bytes);
  return result;
}

PackedDocument packRecords(const CheckedRecordBlock& records, const PackOptions& options) {
  const orv::ByteView bytes(records.bytes.data(), records.bytes.size());
  const std::vector<rb::Record>& all = records.block.records;
  PackedDocument packed;
  for (std::size_t i = 0; i < all.size(); ++i) {
    const auto refused =
        options.skipRefused ? refusedCharacter(all[i].header.u16(rec::kStyleKind), all[i].name) : std::nullopt;
    packed.kept.push_back(!refused);
    if (refused) packed.leftOut.push_back(describeStyle(i + 1, all[i].name) + ": its name holds '" + *refused + "'");
  }
  packed.styleCount = all.size() - packed.leftOut.size();
  try {
    packed.bytes =
        orv::document::packStoredRecords(bytes, packed.kept, options.version.value_or(orv::document::kNewestVersion));
  } catch (const std::length_error& e) {
    throw ToolError(std::string("the records do not fit into a document block: ") + e.what());
  }
  return packed;
}

void reportLeftOut(const PackedDocument& document) {
  for (const std::string& style : document.leftOut) std::fputs(("orvcss: left out " + style + "\n").c_str(), stderr);
}

}  // namespace orvtool
