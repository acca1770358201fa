/*
 * Turns a parsed record block into a listing by copying its size and count and describing its
 * records in stored order.
 */
#include "orvcss/listing.h"

namespace orvtool {

BlockListing describeBlock(const std::string& source, const orv::recordblock::Block& block) {
  BlockListing listing;
  listing.source = source;
  listing.blockSize = block.blockSize;
  listing.recordCount = block.recordCount;
  for (const auto& record : block.records) listing.records.push_back(describeRecord(record));
  return listing;
}

}  // namespace orvtool
