#include "orvcss/ansi_text.h"
#include "orvcss/commands.h"
#include "orvcss/file_io.h"
#include "orvcss/filter_calls.h"
#include "orvcss/input_kind.h"
#include "orvcss/output_file.h"
#include "orvcss/style_name_check.h"

namespace orvtool {
namespace {

// Export would answer anything but a document block with a misleading code.
void requireDocumentBlock(const std::filesystem::path& input, const std::vector<std::uint8_t>& bytes) {
  switch (classifyInput(bytes)) {
    case InputKind::DocumentBlock:
      return;
    case InputKind::Empty:
      throw ToolError(displayPath(input) + ": empty file, not a document block");
    case InputKind::RecordBlock:
      throw ToolError(recordBlockHint(input));
    case InputKind::OtherFormat:
      throw ToolError(otherFormatMessage(input, bytes));
    case InputKind::Text:
      throw ToolError(displayPath(input) +
                      " is not a document block: it begins as a text does (for a style sheet, orvcss roundtrip " +
                      "exports its records)");
  }
}

}  // namespace

int runExport(Host& host, const ExportOptions& options) {
  const std::filesystem::path& input = options.input;
  const std::optional<std::filesystem::path>& output = options.output;
  if (output) refuseOutputOntoInput(*output, {input});
  const std::vector<std::uint8_t> document = readFile(host, input);
  requireDocumentBlock(input, document);
  try {
    // A regular file gets the text through the filter's file output, on the temporary that
    // replaces it; any other output gets the text from memory.
    OutputFile out(host, output.value_or("-"));
    if (options.utf8) {
      out.write(utf8FromAnsi(exportToMemory(host, document)));
    } else if (output && out.staged()) {
      exportToFile(host, document, out.temporary(), *output);
    } else {
      out.write(exportToMemory(host, document));
    }
    out.commit();
  } catch (const FilterFailure& failure) {
    throw ToolError("export of " + displayPath(input) +
                    " failed: " + describeExportFailure(host, failure, document, "orvcss pack --skip-refused"));
  }
  return 0;
}

}  // namespace orvtool
