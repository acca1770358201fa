/*
 * Reads a record block from a file and wraps its records into a document block. The style limit is
 * tested both on reading and on packing, since packing also takes blocks that did not come from a
 * file here. Packing first settles one kept flag per record, then hands records and flags to the
 * document writer. Styles left out are gathered as text, which the caller can print afterwards.
 */
#include "orvcss/document_packing.h"

#include <cstdio>

#include "hostblocks/document_writer.h"
#include "orvcss/file_io.h"
#include "orvcss/style_name_check.h"
#include "orvcss/text_format.h"

namespace orvtool {
namespace {

namespace rb = orv::recordblock;
namespace rec = orv::record;

// The style count of a document block is 16 bits.
constexpr std::uint32_t kMostStyles = 65535;

std::string tooManyRecords(std::uint32_t count) {
  return std::to_string(count) + " records are more than the 65535 styles a document block holds";
}

}  // namespace

CheckedRecordBlock readPackableRecordBlock(Host& host, const std::filesystem::path& path) {
  std::vector<std::uint8_t> bytes = readFile(host, path);
  // The view borrows the vector's bytes, so they are moved into the result only after its last
  // use.
  const orv::ByteView view(bytes.data(), bytes.size());
  // Checked before the block's records are: that takes a while for millions of them.
  if (view.size() >= rb::kHeaderSize && view.u32(rb::kRecordCount) > kMostStyles) {
    throw ToolError(displayPath(path) + ": " + tooManyRecords(view.u32(rb::kRecordCount)));
  }
  if (auto problem = rb::findProblem(view)) {
    throw ToolError(displayPath(path) + ": not a well-formed record block: " + *problem);
  }
  return CheckedRecordBlock(std::move(bytes));
}

PackedDocument packRecords(const CheckedRecordBlock& records, const PackOptions& options, RecordProgress& progress) {
  if (records.recordCount() > kMostStyles) throw ToolError(tooManyRecords(records.recordCount()));
  PackedDocument packed;
  if (options.skipRefused) {
    records.forEachRecord([&](const rb::Record& record) {
      progress.advance();
      const auto refused = refusedCharacter(record.header.u16(rec::kStyleKind), record.name);
      packed.kept.push_back(!refused);
      if (refused) {
        // The flag was pushed just before, so kept.size() is the record's position from 1: a
        // refused third record is named style 3.
        packed.leftOut.push_back(describeStyle(packed.kept.size(), record.name) + ": its name holds '" + *refused +
                                 "'");
      }
    });
  } else {
    // Without skipRefused no name is examined and every record is kept.
    packed.kept.assign(records.recordCount(), true);
  }
  // leftOut has one entry per false flag: 5 records with 2 refused give 3.
  packed.styleCount = packed.kept.size() - packed.leftOut.size();
  try {
    packed.bytes = orv::document::packStoredRecords(records.view(), packed.kept,
                                                    options.version.value_or(orv::document::kNewestVersion));
  } catch (const std::length_error& e) {
    throw ToolError(std::string("the records do not fit into a document block: ") + e.what());
  }
  return packed;
}

void reportLeftOut(const PackedDocument& document) {
  for (const std::string& style : document.leftOut) std::fputs(("orvcss: left out " + style + "\n").c_str(), stderr);
}

}  // namespace orvtool
