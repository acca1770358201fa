#pragma once
// import --explain: the explanation as text and as JSON, written as it is made.
#include <string>

#include "orvcss/explanation.h"
#include "orvcss/output_file.h"

namespace orvtool {

void writeExplanationText(const std::string& source, const SheetExplanation& explanation, OutputFile& out);
void writeExplanationJson(const std::string& source, const SheetExplanation& explanation, OutputFile& out);

}  // namespace orvtool
