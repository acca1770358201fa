// The functions the host calls.
#include "filter/conversion_frame.h"
#include "filter/export_context.h"
#include "filter/filter_info.h"
#include "filter/import_context.h"
#include "filter/import_modern_context.h"
#include "filter/lower_context.h"
#include "orvcss/orvcss.h"

extern "C" {

// The new block's handle is stored through outputBlock as the last step, so a failed call hands
// the host nothing to free.
ORVCSS_API unsigned short Orv_Import(void* reserved1, void* reserved2, const void* cssText, void** outputBlock,
                                     void* reserved5, void* reserved6) {
  return orv::runConversion<orv::ImportContext>(reserved1, reserved2, cssText, outputBlock, reserved5, reserved6);
}

// An outputFile equal to the platform's invalid handle selects memory output, which needs a
// writable outputBlock. bytesWritten may be null; its count leaves out the zero byte that ends
// memory output.
ORVCSS_API unsigned short Orv_Export(void* documentBlock, void* outputFile, void** outputBlock, void* callerData,
                                     unsigned int* bytesWritten) {
  return orv::runConversion<orv::ExportContext>(documentBlock, outputFile, outputBlock, callerData, bytesWritten);
}

ORVCSS_API unsigned short Orv_LowerCss(const void* cssText, void** outputBlock) {
  return orv::runConversion<orv::LowerContext>(cssText, outputBlock);
}

// Lowers the text, then runs an ImportContext on the result; a text lowered to nothing ends as
// Failed.
ORVCSS_API unsigned short Orv_ImportModern(void* reserved1, void* reserved2, const void* cssText, void** outputBlock,
                                           void* reserved5, void* reserved6) {
  return orv::runConversion<orv::ImportModernContext>(reserved1, reserved2, cssText, outputBlock, reserved5, reserved6);
}

// There is no result code: a null record, or one declaring under 4 bytes, is left untouched
// without notice.
ORVCSS_API void GetFilterInfo(void* info) {
  // Nothing may escape to the host; the record is small and fixed, so nothing is expected.
  try {
    orv::filterinfo::fill(info);
  } catch (...) {
  }
}

}  // extern "C"
