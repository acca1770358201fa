#include "orvcss/input_kind.h"

#include "hostblocks/record_block.h"
#include "orvcss/tool_error.h"

namespace orvtool {

InputKind classifyInput(const std::vector<std::uint8_t>& bytes) {
  if (bytes.empty()) return InputKind::Empty;
  if (!orv::recordblock::findProblem(orv::ByteView(bytes.data(), bytes.size()))) return InputKind::RecordBlock;
  // A document block begins with its format version, below 0x0900 for every version export
  // accepts; its second byte is then a control character that no style sheet begins with (a
  // UTF-16 text begins with its byte-order mark).
  if (bytes.size() >= 2 && bytes[1] < 0x09) return InputKind::DocumentBlock;
  return InputKind::Text;
}

std::string recordBlockHint(const std::filesystem::path& path) {
  const std::string operand = path == "-" ? "RECORDS.bin" : displayPath(path);
  return displayPath(path) + " is a record block: pack it into a document block first (orvcss pack " + operand +
         " -o DOCUMENT.bin)";
}

}  // namespace orvtool
