#include "orvcss/document_packing.h"

#include <cstdio>

#include "hostformat/document_writer.h"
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

// The record's bytes as a host stores them in its style table.
std::vector<std::uint8_t> storedRecord(orv::ByteView record, std::int16_t basedOn) {
  std::vector<std::uint8_t> bytes(record.data(), record.data() + record.size());
  const orv::MutableByteView stored(bytes.data(), bytes.size());
  if ((record.u32(rec::kParaAttrMask) & rec::parabit::kListType) == 0) stored.putU16(rec::kListType, 1);
  stored.putI16(rec::kBasedOn, basedOn);
  return bytes;
}

}  // namespace

CheckedRecordBlock readPackableRecordBlock(Host& host, const std::filesystem::path& path) {
  std::vector<std::uint8_t> bytes = readFile(host, path);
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
  const orv::ByteView bytes = records.view();
  const std::size_t count = records.recordCount();
  PackedDocument packed;
  // The new 1-based position of each record, 0 for one left out; never above the old one.
  std::vector<std::size_t> position(count, 0);
  std::size_t next = 0;
  std::size_t index = 0;
  records.forEachRecord([&](const rb::Record& record) {
    const auto refused =
        options.skipRefused ? refusedCharacter(record.header.u16(rec::kStyleKind), record.name) : std::nullopt;
    packed.kept.push_back(!refused);
    if (refused) {
      packed.leftOut.push_back(describeStyle(index + 1, record.name) + ": its name holds '" + *refused + "'");
    } else {
      position[index] = ++next;
    }
    ++index;
  });
  std::vector<std::vector<std::uint8_t>> stored;
  stored.reserve(next);
  index = 0;
  records.forEachRecord([&](const rb::Record& record) {
    progress.advance();
    if (!packed.kept[index++]) return;
    std::int16_t basedOn = record.header.i16(rec::kBasedOn);
    if (basedOn >= 1 && static_cast<std::size_t>(basedOn) <= count) {
      basedOn = static_cast<std::int16_t>(position[static_cast<std::size_t>(basedOn) - 1]);
    }
    stored.push_back(storedRecord(bytes.slice(record.offset, record.header.u32(rec::kRecordSize)), basedOn));
  });
  packed.styleCount = stored.size();
  try {
    packed.bytes = orv::document::packDocument(stored, options.version.value_or(orv::document::kNewestVersion));
  } catch (const std::length_error& e) {
    throw ToolError(std::string("the records do not fit into a document block: ") + e.what());
  }
  return packed;
}

void reportLeftOut(const PackedDocument& document) {
  for (const std::string& style : document.leftOut) std::fputs(("orvcss: left out " + style + "\n").c_str(), stderr);
}

}  // namespace orvtool
