#include "import_runner.h"

#include <cstring>
#include <memory>

#include "filter/import_context.h"
#include "hostformat/filter_error.h"
#include "platform/platform.h"

namespace orv::testing {

ImportResult runImport(const void* cssText) {
  ImportResult result;
  void* handle = nullptr;
  try {
    const auto context = std::make_unique<ImportContext>(nullptr, nullptr, cssText, &handle, nullptr, nullptr);
    context->convert();
    result.code = 0;
  } catch (const RaisedCode& raised) {
    result.code = raised.code & 0xFFFF;
  } catch (...) {
    result.code = 9;
  }
  if (handle != nullptr) {
    const auto* bytes = static_cast<const std::uint8_t*>(platform::globalLock(handle));
    result.block.assign(bytes, bytes + platform::globalSize(handle));
    platform::globalUnlock(handle);
    platform::globalFree(handle);
  }
  return result;
}

}  // namespace orv::testing
