#include "orvcss/filter_calls.h"

#include <array>

#include "orvcss/file_io.h"
#include "orvcss/global_block.h"
#include "orvcss/orvcss.h"

namespace orvtool {
namespace {

namespace rb = orv::recordblock;

// Enough zero bytes to end the text whether it is 8-bit or UTF-16, of odd length or not.
constexpr std::size_t kTerminatingZeros = 4;

void check(std::uint16_t code) {
  if (code != ORV_OK) throw FilterFailure(code);
}

}  // namespace

CheckedRecordBlock importStyleSheet(Host& host, std::span<const std::uint8_t> fileBytes) {
  std::vector<std::uint8_t> text(fileBytes.begin(), fileBytes.end());
  text.resize(text.size() + kTerminatingZeros, 0);
  GlobalBlock delivered(host);
  check(host.importCss(text.data(), delivered.receiver()));
  if (!delivered.handle()) throw ToolError("the filter reported success but delivered no record block");

  CheckedRecordBlock result;
  result.bytes = delivered.contents();
  // The host's allocator may give a block larger than asked: blockSize tells the length.
  const orv::ByteView whole(result.bytes.data(), result.bytes.size());
  if (auto problem = rb::findProblem(whole, rb::Extent::AtMost)) {
    throw ToolError("the filter delivered a malformed record block: " + *problem);
  }
  result.bytes.resize(whole.u32(rb::kBlockSize));
  result.block = rb::parse(orv::ByteView(result.bytes.data(), result.bytes.size()));
  return result;
}

CheckedRecordBlock importStyleSheetFile(Host& host, const std::filesystem::path& path) {
  return importStyleSheetOf(host, path, readFile(host, path));
}

CheckedRecordBlock importStyleSheetOf(Host& host, const std::filesystem::path& path,
                                      std::span<const std::uint8_t> bytes) {
  try {
    try {
      return importStyleSheet(host, bytes);
    } catch (const FilterFailure& failure) {
      // Import fails with BadInput for empty text, and with Failed for text without a rule
      // (and for an exhausted heap, which a text the tool could read hardly causes).
      if (failure.code() == 1 && bytes.empty()) throw FilterFailure(1, "empty file");
      if (failure.code() == 1 && bytes.front() == 0)
        throw FilterFailure(1, "empty text (the file begins with a zero byte)");
      if (failure.code() == 9) throw FilterFailure(9, "no rule in the text");
      throw;
    }
  } catch (const ToolError& e) {
    throw ToolError("import of " + displayPath(path) + " failed: " + e.what());
  }
}

std::string exportToMemory(Host& host, std::span<const std::uint8_t> document) {
  GlobalBlock input(host, document);
  GlobalBlock delivered(host);
  std::uint32_t written = 0;
  check(host.exportDocument(input.handle(), host.memoryOutput(), delivered.receiver(), &written));
  if (!delivered.handle()) throw ToolError("the filter reported success but delivered no text block");
  const std::vector<std::uint8_t> bytes = delivered.contents();
  if (bytes.size() <= written) {
    throw ToolError("the filter's text block holds " + std::to_string(bytes.size()) + " bytes, too few for the " +
                    std::to_string(written) + " bytes of text it reported and their terminating zero");
  }
  return std::string(bytes.begin(), bytes.begin() + written);
}

std::uint32_t exportToFile(Host& host, std::span<const std::uint8_t> document, const std::filesystem::path& path) {
  GlobalBlock input(host, document);
  void* file = host.openOutputFile(path);
  std::uint32_t written = 0;
  host.clearSystemError();
  const std::uint16_t code = host.exportDocument(input.handle(), file, nullptr, &written);
  const std::string reason = host.systemError();
  host.closeOutputFile(file);
  if (code == ORV_OUTPUT_FAILED && !reason.empty()) throw FilterFailure(code, displayPath(path) + ": " + reason);
  check(code);
  return written;
}

FilterInfo readFilterInfo(Host& host) {
  constexpr std::size_t kInfoBytes = 56;
  std::array<std::uint8_t, kInfoBytes> buffer{};
  orv::MutableByteView(buffer.data(), buffer.size()).putU32(0, kInfoBytes);
  host.filterInfo(buffer.data());
  const orv::ByteView info(buffer.data(), buffer.size());
  FilterInfo result;
  result.infoSize = info.u32(0);
  result.oldestVersion = info.u32(4);
  result.newestVersion = info.u32(8);
  result.infoFlags = info.u32(12);
  result.infoFormatCode = info.u16(22);
  return result;
}

}  // namespace orvtool
