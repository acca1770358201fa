/*
 * Reads a record block from a file and turns its records into the style table of a document block.
 * packRecords first decides which records stay and numbers them, then copies each kept record with
 * its parent reference renumbered, and hands the copies to packDocument. The block's own bytes
 * stay unchanged, because only the copies are edited.
 */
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

// The record's bytes as a host stores them in its style table.
std::vector<std::uint8_t> storedRecord(orv::ByteView record, std::int16_t basedOn) {
  std::vector<std::uint8_t> bytes(record.data(), record.data() + record.size());
  const orv::MutableByteView stored(bytes.data(), bytes.size());
  if ((record.u32(rec::kParaAttrMask) & rec::parabit::kListType) == 0) stored.putU16(rec::kListType, 1);
  stored.putI16(rec::kBasedOn, basedOn);
  return bytes;
}

}  // namespace

CheckedRecordBlock readRecordBlock(Host& host, const std::filesystem::path& path) {
  CheckedRecordBlock result;
  result.bytes = readFile(host, path);
  const orv::ByteView bytes(result.bytes.data(), result.bytes.size());
  // The check comes before parse, so that parse is given only a block findProblem accepts.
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
  // The new 1-based position of each record, 0 for one left out; never above the old one.
  std::vector<std::size_t> position(all.size(), 0);
  std::size_t next = 0;
  // This pass must finish before the copies are made, because a basedOn may name a later record.
  // Of three records with the second refused, position becomes 1, 0, 2.
  for (std::size_t i = 0; i < all.size(); ++i) {
    const auto refused =
        options.skipRefused ? refusedCharacter(all[i].header.u16(rec::kStyleKind), all[i].name) : std::nullopt;
    packed.kept.push_back(!refused);
    if (refused) {
      packed.leftOut.push_back(describeStyle(i + 1, all[i].name) + ": its name holds '" + *refused + "'");
    } else {
      position[i] = ++next;
    }
  }
  std::vector<std::vector<std::uint8_t>> stored;
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (!packed.kept[i]) continue;
    std::int16_t basedOn = all[i].header.i16(rec::kBasedOn);
    // With positions 1, 0, 2, a basedOn of 3 becomes 2 and a basedOn of 2 becomes 0. A value
    // outside 1 to the record count names no record and is kept as it is. The cast back to 16 bits
    // cannot overflow, since a new position is never above the old one.
    if (basedOn >= 1 && static_cast<std::size_t>(basedOn) <= all.size()) {
      basedOn = static_cast<std::int16_t>(position[static_cast<std::size_t>(basedOn) - 1]);
    }
    stored.push_back(storedRecord(bytes.slice(all[i].offset, all[i].header.u32(rec::kRecordSize)), basedOn));
  }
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
