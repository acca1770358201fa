#pragma once
// Record blocks read from files, and their records wrapped into a document block as a host
// stores them.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "orvcss/filter_calls.h"
#include "orvcss/host.h"
#include "orvcss/progress_bar.h"

namespace orvtool {

// A record block file, checked; a malformed block, and one of more records than a document
// block holds (told before its records are checked), is a ToolError naming the file.
CheckedRecordBlock readPackableRecordBlock(Host& host, const std::filesystem::path& path);

struct PackOptions {
  std::optional<std::uint16_t> version;  // without one, the newest the filter accepts
  bool skipRefused = false;              // leave out the styles whose names export refuses
};

struct PackedDocument {
  std::vector<std::uint8_t> bytes;
  std::size_t styleCount = 0;        // the records the style table holds
  std::vector<std::string> leftOut;  // "style 3 \"#main\": its name holds '#'", one per record left out
  std::vector<bool> kept;            // per record of the block: whether the table holds it
};

// The minimal document block holding the block's records as its style table. A host
// applies a record through its masks and never stores listType 0: where paraAttrMask does
// not define listType, the table holds 1 ("no list"); every other byte is as import wrote
// it, except a basedOn that points at a record left out, which becomes 0 (no parent), and
// the positions of the others, which follow the records kept.
// More records than a style table holds are a ToolError.
PackedDocument packRecords(const CheckedRecordBlock& records, const PackOptions& options, RecordProgress& progress);

// Names every record left out on standard error.
void reportLeftOut(const PackedDocument& document);

}  // namespace orvtool
