#include "orvcss/document_packing.h"

#include "hostformat/document_writer.h"
#include "orvcss/file_io.h"

namespace orvtool {

namespace rb = orv::recordblock;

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

std::vector<std::uint8_t> packRecords(const CheckedRecordBlock& records, std::optional<std::uint16_t> version) {
  const orv::ByteView bytes(records.bytes.data(), records.bytes.size());
  std::vector<orv::ByteView> views;
  for (const rb::Record& record : records.block.records) {
    views.push_back(bytes.slice(record.offset, record.header.u32(orv::record::kRecordSize)));
  }
  try {
    return orv::document::packDocument(views, version.value_or(orv::document::kNewestVersion));
  } catch (const std::length_error& e) {
    throw ToolError(std::string("the records do not fit into a document block: ") + e.what());
  }
}

}  // namespace orvtool
