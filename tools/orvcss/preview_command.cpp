#include "hostformat/record_block.h"
#include "orvcss/commands.h"
#include "orvcss/file_io.h"
#include "orvcss/preview_sources.h"
#include "orvcss/tool_error.h"

namespace orvtool {
namespace {

namespace rb = orv::recordblock;

// A document block begins with its format version, below 0x0900 for every version export
// accepts; its second byte is then a control character that no style sheet begins with (a
// UTF-16 text begins with its byte-order mark).
bool isDocumentBlock(const std::vector<std::uint8_t>& bytes) { return bytes.size() >= 2 && bytes[1] < 0x09; }

}  // namespace

int runPreview(Host& host, const std::filesystem::path& input, const std::optional<std::filesystem::path>& output) {
  const std::vector<std::uint8_t> bytes = readFile(host, input);
  if (!rb::findProblem(orv::ByteView(bytes.data(), bytes.size()))) {
    throw UsageError(displayPath(input) + " is a record block: pack it into a document block first (orvcss pack)");
  }
  const PreviewPage page =
      isDocumentBlock(bytes) ? previewOfDocument(host, input, bytes) : previewOfStyleSheet(host, input, bytes);
  const std::string html = pageHtml(page);
  if (output) {
    writeFile(host, *output, html);
  } else {
    writeStandardOutput(html);
  }
  return 0;
}

}  // namespace orvtool
