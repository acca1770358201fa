// orvcss lower: the lowered text of a style sheet, as Orv_LowerCss gives it.
#include "orvcss/commands.h"
#include "orvcss/file_io.h"
#include "orvcss/filter_calls.h"
#include "orvcss/global_block.h"
#include "orvcss/text_encoding.h"
#include "orvcss/text_format.h"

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

// The lowered UTF-16 text (behind its mark) as UTF-8, with a mark where the input had one.
std::vector<std::uint8_t> utf8FromMarkedUtf16(std::span<const std::uint8_t> bytes, bool marked) {
  const bool little = bytes[0] == 0xFF;
  std::u16string units;
  units.reserve(bytes.size() / 2);
  for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
    units.push_back(static_cast<char16_t>(little ? bytes[i] | (bytes[i + 1] << 8) : (bytes[i] << 8) | bytes[i + 1]));
  const std::string text = (marked ? "\xEF\xBB\xBF" : "") + utf8FromUtf16(units);
  return {text.begin(), text.end()};
}

}  // namespace

std::vector<std::uint8_t> lowerStyleSheet(Host& host, const std::filesystem::path& path,
                                          std::vector<std::uint8_t>& text) {
  // Terminated in place for the call, not copied: the filter's peak is the tool's.
  const std::size_t size = text.size();
  text.resize(size + kTerminatingZeros, 0);
  GlobalBlock delivered(host);
  const std::uint16_t code = host.lowerCss(text.data(), delivered.receiver());
  text.resize(size);
  if (code == 1 && size == 0) throw ToolError("lowering of " + displayPath(path) + " failed: empty file");
  if (code != 0) throw ToolError("lowering of " + displayPath(path) + " failed: " + describeFilterError(code));
  if (!delivered.handle()) throw ToolError("the filter reported success but delivered no text");
  return textOf(delivered.view());
}

std::vector<std::uint8_t> lowerForImport(Host& host, const std::filesystem::path& path,
                                         std::vector<std::uint8_t>& bytes) {
  // Where the lowering fails, or leaves no text, the modern import says why, as it would have
  // without the lowering apart.
  std::vector<std::uint8_t> lowered;
  try {
    lowered = lowerStyleSheet(host, path, bytes);
  } catch (const ToolError&) {
    importStyleSheetOf(host, path, bytes);
    throw;
  }
  if (lowered.size() <= (isWideText(lowered) ? 2U : 0U)) importStyleSheetOf(host, path, bytes);
  return lowered;
}

// The filter is handed UTF-8 as UTF-16 and lowers UTF-16 to UTF-16: the lowered text goes
// back into the encoding the input was read in.
int runLower(Host& host, const std::filesystem::path& input, const std::optional<std::filesystem::path>& output,
             TextEncoding encoding) {
  if (output) refuseOutputOntoInput(*output, {input});
  std::vector<std::uint8_t> bytes = readFile(host, input);
  const TextEncoding readAs = encoding == TextEncoding::Auto ? detectEncoding(bytes) : encoding;
  const bool utf8Mark = bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF;
  std::vector<std::uint8_t> text = filterText(std::move(bytes), encoding, input);
  const std::vector<std::uint8_t> lowered = lowerStyleSheet(host, input, text);
  const bool wide = isWideText(lowered);
  writeFile(host, output.value_or("-"),
            readAs == TextEncoding::Utf8 && wide ? utf8FromMarkedUtf16(lowered, utf8Mark) : lowered);
  return 0;
}

}  // namespace orvtool
