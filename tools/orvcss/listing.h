#pragma once
// The listings of an import: readable text and JSON (the JSON form is documented in the
// README and kept stable: keys in a fixed order, numbers as stored).
#include <string>
#include <vector>

#include "hostblocks/record_block.h"
#include "orvcss/record_description.h"

namespace orvtool {

struct BlockListing {
  std::string source;  // the style sheet's path as given
  std::uint32_t blockSize = 0;
  std::uint32_t recordCount = 0;
  std::vector<RecordDescription> records;
};

BlockListing describeBlock(const std::string& source, const orv::recordblock::Block& block);
std::string listingText(const BlockListing& listing);
// The listing's first line without its line break: "report.css: 16 records, 5289 bytes".
std::string listingSummary(const BlockListing& listing);
std::string listingJson(const BlockListing& listing);

}  // namespace orvtool
