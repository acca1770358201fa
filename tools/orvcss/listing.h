#pragma once
// The listings of an import, written record by record as they are made: readable text and
// JSON (the JSON form is documented in the README and kept stable: keys in a fixed order,
// numbers as stored).
#include <string>

#include "orvcss/filter_calls.h"
#include "orvcss/output_file.h"
#include "orvcss/progress_bar.h"
#include "orvcss/record_description.h"

namespace orvtool {

// The listing's first line without its line break: "report.css: 16 records, 5289 bytes".
std::string listingSummary(const std::string& source, const CheckedRecordBlock& block);
void writeListingText(const std::string& source, const CheckedRecordBlock& block, OutputFile& out,
                      RecordProgress& progress);
void writeListingJson(const std::string& source, const CheckedRecordBlock& block, OutputFile& out,
                      RecordProgress& progress);

}  // namespace orvtool
