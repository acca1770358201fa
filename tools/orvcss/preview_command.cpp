/*
 * Reads the whole input, decides its kind from the bytes, not the file's name, and draws a
 * document's styles or a style sheet's records into one output.
 */
#include "orvcss/commands.h"
#include "orvcss/file_io.h"
#include "orvcss/input_kind.h"
#include "orvcss/output_file.h"
#include "orvcss/preview_sources.h"
#include "orvcss/tool_error.h"

namespace orvtool {

int runPreview(Host& host, const std::filesystem::path& input, const std::optional<std::filesystem::path>& output,
               TextEncoding encoding) {
  if (output) refuseOutputOntoInput(*output, {input});
  std::vector<std::uint8_t> bytes = readFile(host, input);
  const InputKind kind = classifyInput(bytes);
  if (kind == InputKind::RecordBlock) throw ToolError(recordBlockHint(input));
  if (kind == InputKind::OtherFormat) throw ToolError(otherFormatMessage(input, bytes));
  // Opened only once the kind is accepted, so a refused input creates no temporary. If drawing
  // throws, commit() is not reached and a regular target stays as it was.
  OutputFile out(host, output.value_or("-"));
  if (kind == InputKind::DocumentBlock) {
    previewDocument(host, input, bytes, out);
  } else {
    // The file's bytes go into the filter's text, not beside it: a sheet is held once.
    previewStyleSheet(host, input, filterText(std::move(bytes), encoding, input), out);
  }
  out.commit();
  return 0;
}

}  // namespace orvtool
