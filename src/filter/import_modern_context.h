#pragma once
// The state of one Orv_ImportModern call: the caller's text is lowered, and the lowered text,
// in the caller's form, is imported exactly as Orv_Import imports it.
#include <optional>
#include <string>

#include "filter/import_context.h"

namespace orv {

class ImportModernContext final {
 public:
  ImportModernContext(void* reserved1, void* reserved2, const void* cssText, void** outputBlock, void* reserved5,
                      void* reserved6);
  ImportModernContext(const ImportModernContext&) = delete;
  ImportModernContext& operator=(const ImportModernContext&) = delete;

  // Raises a FilterError: those of Orv_Import, and Failed where nothing is left to import.
  void convert();

 private:
  const void* callerText_;
  void** outputBlock_;
  std::string lowered_;                  // in the caller's form, with its terminating zero
  std::optional<ImportContext> import_;  // made once the text is lowered
};

}  // namespace orv
