#pragma once
// import --explain: the explanation as text and as JSON, written as it is made.
#include <string>

#include "orvcss/explanation.h"
#include "orvcss/json_writer.h"
#include "orvcss/lowering_explanation.h"
#include "orvcss/output_file.h"

namespace orvtool {

// The explanation of what the reader made of a sheet, as text.
void writeExplanationText(const std::string& source, const SheetExplanation& explanation, OutputFile& out);
// With --modern, what the lowering did to the sheet as written, before that, followed by a
// blank line.
void writeLoweringText(const std::string& source, const LoweringExplanation& lowering, OutputFile& out);

// The same as one JSON object, begun by the caller and ended here, so that the lowering's
// member (--modern) goes first in it: an explanation is made once the one before it is gone.
void writeExplanationJson(const std::string& source, const SheetExplanation& explanation, JsonWriter& json,
                          OutputFile& out);
void writeLoweringJson(const std::string& source, const LoweringExplanation& lowering, JsonWriter& json,
                       OutputFile& out);

}  // namespace orvtool
