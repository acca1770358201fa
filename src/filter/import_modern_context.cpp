#include "filter/import_modern_context.h"

#include "filter/lowering_text.h"
#include "hostformat/filter_error.h"
#include "lowering/lower_style_sheet.h"

namespace orv {

// As for Orv_Import, arguments 1, 2, 5 and 6 mean nothing to the filter.
ImportModernContext::ImportModernContext(void*, void*, const void* cssText, void** outputBlock, void*, void*)
    : callerText_(cssText), outputBlock_(outputBlock) {}

void ImportModernContext::convert() {
  const LoweringText input = readLoweringText(callerText_, outputBlock_);
  const std::string lowered = lowering::lowerStyleSheet(input.text, input.encoding());
  // A text that was not empty has no rule left, which import reports as Failed, not BadInput.
  if (lowered.empty()) raise(FilterError::Failed);
  lowered_ = inCallerForm(lowered, input.form);
  import_.emplace(nullptr, nullptr, lowered_.data(), outputBlock_, nullptr, nullptr);
  import_->convert();
}

}  // namespace orv
