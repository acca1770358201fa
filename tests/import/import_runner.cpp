/*
 * Turns CSS text into a record block, or into a code when a step fails. The text is parsed into a
 * Stylesheet, importStyles writes it through the RecordWriter, and the memory behind the writer's
 * handle is copied into the result and freed.
 */
#include "import_runner.h"

#include "css/model/stylesheet.h"
#include "css/reader/parse_stylesheet.h"
#include "hostformat/filter_error.h"
#include "import/import_styles.h"
#include "import/record_writer.h"
#include "import/style_names.h"
#include "platform/platform.h"

namespace orv::testing {

ImportResult runImport(const std::string& css) {
  ImportResult result;
  // Declared outside the try block so that the copy and the free below can reach it.
  platform::MemHandle handle = nullptr;
  try {
    if (css.empty()) raise(FilterError::BadInput);
    css::Stylesheet stylesheet;
    if (css::ParseStyleSheet(css.c_str(), stylesheet) != 0 || stylesheet.isEmpty()) raise(FilterError::Failed);
    import::StyleNames names;
    import::RecordWriter writer;
    import::importStyles(stylesheet, names, writer);
    handle = writer.handOver();
    result.code = 0;
  } catch (const RaisedCode& raised) {
    // Only the low 16 bits of the raised code are reported.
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
