#pragma once
// import --explain: the explanation as text and as JSON, written as it is made.
#include <string>

#include "orvcss/explanation.h"
#include "orvcss/lowering_explanation.h"
#include "orvcss/output_file.h"

namespace orvtool {

// With `lowering` (--modern), what the lowering did to the sheet as written comes first, under
// `written` (the source's name), and `source` names the lowered text that was explained.
void writeExplanationText(const std::string& source, const SheetExplanation& explanation, OutputFile& out,
                          const LoweringExplanation* lowering = nullptr, const std::string& written = {});
void writeExplanationJson(const std::string& source, const SheetExplanation& explanation, OutputFile& out,
                          const LoweringExplanation* lowering = nullptr, const std::string& written = {});

}  // namespace orvtool
