// orvcss lower: the lowered text of a style sheet, as Orv_LowerCss gives it.
#include "orvcss/commands.h"
#include "orvcss/file_io.h"
#include "orvcss/filter_calls.h"
#include "orvcss/global_block.h"

namespace orvtool {
namespace {

// Enough zero bytes to end the text whether it is 8-bit or UTF-16, of odd length or not.
constexpr std::size_t kTerminatingZeros = 4;

bool isWideText(const std::vector<std::uint8_t>& bytes) {
  return bytes.size() >= 2 && ((bytes[0] == 0xFF && bytes[1] == 0xFE) || (bytes[0] == 0xFE && bytes[1] == 0xFF));
}

// The text of a delivered block, without its terminating zero byte or unit.
std::vector<std::uint8_t> textOf(std::span<const std::uint8_t> bytes) {
  std::vector<std::uint8_t> block(bytes.begin(), bytes.end());
  const bool wide = isWideText(block);
  std::size_t end = 0;
  if (wide) {
    while (end + 1 < block.size() && (block[end] != 0 || block[end + 1] != 0)) end += 2;
  } else {
    while (end < block.size() && block[end] != 0) ++end;
  }
  block.resize(end);
  return block;
}

}  // namespace

std::vector<std::uint8_t> lowerStyleSheet(Host& host, const std::filesystem::path& path,
                                          std::span<const std::uint8_t> fileBytes) {
  std::vector<std::uint8_t> text(fileBytes.begin(), fileBytes.end());
  text.resize(text.size() + kTerminatingZeros, 0);
  GlobalBlock delivered(host);
  const std::uint16_t code = host.lowerCss(text.data(), delivered.receiver());
  if (code == 1 && fileBytes.empty()) throw ToolError("lowering of " + displayPath(path) + " failed: empty file");
  if (code != 0) throw ToolError("lowering of " + displayPath(path) + " failed: " + describeFilterError(code));
  if (!delivered.handle()) throw ToolError("the filter reported success but delivered no text");
  return textOf(delivered.view());
}

int runLower(Host& host, const std::filesystem::path& input, const std::optional<std::filesystem::path>& output) {
  if (output) refuseOutputOntoInput(*output, {input});
  const std::vector<std::uint8_t> lowered = lowerStyleSheet(host, input, readFile(host, input));
  writeFile(host, output.value_or("-"), lowered);
  return 0;
}

}  // namespace orvtool
