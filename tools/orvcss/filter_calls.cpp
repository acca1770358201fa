/*
 * Calls the filter through Host, turning its status codes into exceptions and its blocks into
 * checked results. An import goes from the file through filterText and the appended zeros to
 * importCss, and the delivered block is checked before a CheckedRecordBlock takes it over in
 * place. An export puts the document into a GlobalBlock and takes the text from a second block or
 * has it written to a file. GlobalBlock owns the memory on both sides, so an exception on the way
 * still frees it.
 */
#include "orvcss/filter_calls.h"

#include <algorithm>
#include <array>
#include <utility>

#include "orvcss/file_io.h"
#include "orvcss/global_block.h"
#include "orvcss/orvcss.h"

namespace orvtool {
namespace {

namespace rb = orv::recordblock;

// Enough zero bytes to end the text whether it is 8-bit or UTF-16, of odd length or not.
constexpr std::size_t kTerminatingZeros = 4;

// Code after a call to this may rely on the filter having reported success.
void check(std::uint16_t code) {
  if (code != ORV_OK) throw FilterFailure(code);
}

}  // namespace

// owned_ is declared before bytes_ and so is filled first; the other way round the span would view
// an empty vector. The unique_ptr member rules out copying, which would leave a span into another
// object's bytes.
CheckedRecordBlock::CheckedRecordBlock(std::vector<std::uint8_t> bytes) : owned_(std::move(bytes)), bytes_(owned_) {}

// view() locks the block, and delivered_ keeps it locked as long as the span is in use. blockSize
// must not exceed the block's size.
CheckedRecordBlock::CheckedRecordBlock(std::unique_ptr<GlobalBlock> delivered, std::size_t blockSize)
    : delivered_(std::move(delivered)), bytes_(delivered_->view().first(blockSize)) {}

CheckedRecordBlock importStyleSheet(Host& host, std::span<const std::uint8_t> text) {
  // The text must end in zero bytes the filter can read; a copy is made only where it lacks them.
  std::vector<std::uint8_t> terminated;
  // The size is tested first, so that stepping back four bytes cannot pass the start of a shorter
  // text.
  const bool ends = text.size() >= kTerminatingZeros &&
                    std::all_of(text.end() - kTerminatingZeros, text.end(), [](std::uint8_t b) { return b == 0; });
  if (!ends) {
    terminated.reserve(text.size() + kTerminatingZeros);
    terminated.assign(text.begin(), text.end());
    terminated.resize(text.size() + kTerminatingZeros, 0);
  }
  auto delivered = std::make_unique<GlobalBlock>(host);
  check(host.importCss(ends ? text.data() : terminated.data(), delivered->receiver()));
  // The swap frees the copy at once, before the block is checked; clear() would keep its memory.
  std::vector<std::uint8_t>().swap(terminated);
  if (!delivered->handle()) throw ToolError("the filter reported success but delivered no record block");

  // The host's allocator may give a block larger than asked: blockSize tells the length.
  const std::span<const std::uint8_t> whole = delivered->view();
  const orv::ByteView view(whole.data(), whole.size());
  if (auto problem = rb::findProblem(view, rb::Extent::AtMost)) {
    throw ToolError("the filter delivered a malformed record block: " + *problem);
  }
  // The span is cut to the length in the header: a blockSize of 100 in a block of 112 bytes leaves
  // the last 12 out.
  return CheckedRecordBlock(std::move(delivered), view.u32(rb::kBlockSize));
}

CheckedRecordBlock importStyleSheetFile(Host& host, const std::filesystem::path& path, TextEncoding encoding) {
  std::vector<std::uint8_t> text = filterText(readFile(host, path), encoding, path);
  return importStyleSheetOf(host, path, text);
}

CheckedRecordBlock importStyleSheetOf(Host& host, const std::filesystem::path& path, std::vector<std::uint8_t>& bytes) {
  const std::size_t size = bytes.size();
  // With these zeros in place importStyleSheet makes no copy, and the slack readFile reserves
  // usually spares a reallocation here.
  bytes.resize(size + kTerminatingZeros, 0);
  struct Unterminated {
    std::vector<std::uint8_t>& bytes;
    std::size_t size;
    // Runs on return and on exception alike, so the caller gets its text back at its own length.
    ~Unterminated() { bytes.resize(size); }
  } restore{bytes, size};
  try {
    try {
      return importStyleSheet(host, bytes);
    } catch (const FilterFailure& failure) {
      // Import fails with BadInput for empty text, and with Failed for text without a rule
      // (and for an exhausted heap, which a text the tool could read hardly causes).
      if (failure.code() == 1 && size == 0) throw FilterFailure(1, "empty file");
      // front() is valid even for an empty text, because the zeros have been appended by now.
      if (failure.code() == 1 && bytes.front() == 0)
        throw FilterFailure(1, "empty text (the file begins with a zero byte)");
      if (failure.code() == 9) throw FilterFailure(9, "no rule in the text");
      throw;
    }
  } catch (const ToolError& e) {
    // Failures rethrown or renamed by the inner handler arrive here too, as does a malformed
    // block. All leave as a plain ToolError, so callers can no longer ask for the filter's code.
    throw ToolError("import of " + displayPath(path) + " failed: " + e.what());
  }
}

CheckedRecordBlock importLoweredText(Host& host, const std::filesystem::path& path,
                                     std::vector<std::uint8_t>& lowered) {
  struct Restored {
    Host& host;
    bool modern;
    // The text is lowered already, so modernImport is off for this one import; the former value
    // comes back even when the import throws.
    ~Restored() { host.modernImport = modern; }
  } restore{host, std::exchange(host.modernImport, false)};
  return importStyleSheetOf(host, path, lowered);
}

std::string exportToMemory(Host& host, std::span<const std::uint8_t> document) {
  return exportToMemory(host, GlobalBlock(host, document));
}

std::string exportToMemory(Host& host, const GlobalBlock& input) {
  GlobalBlock delivered(host);
  std::uint32_t written = 0;
  check(host.exportDocument(input.handle(), host.memoryOutput(), delivered.receiver(), &written));
  if (!delivered.handle()) throw ToolError("the filter reported success but delivered no text block");
  const std::span<const std::uint8_t> bytes = delivered.view();
  // The terminating zero needs a byte of its own: for 10 bytes of text a block of 10 is too small
  // and one of 11 will do.
  if (bytes.size() <= written) {
    throw ToolError("the filter's text block holds " + std::to_string(bytes.size()) + " bytes, too few for the " +
                    std::to_string(written) + " bytes of text it reported and their terminating zero");
  }
  return std::string(bytes.begin(), bytes.begin() + written);
}

std::uint32_t exportToFile(Host& host, std::span<const std::uint8_t> document, const std::filesystem::path& path,
                           const std::filesystem::path& shownAs) {
  GlobalBlock input(host, document);
  void* file = host.openOutputFile(path, shownAs);
  std::uint32_t written = 0;
  host.clearSystemError();
  const std::uint16_t code = host.exportDocument(input.handle(), file, nullptr, &written);
  // Read before the file is closed, so that the reason is the export's and not that of the close.
  const std::string reason = host.systemError();
  // Nothing else owns this handle, so it is closed before either of the throws below.
  host.closeOutputFile(file);
  if (code == ORV_OUTPUT_FAILED && !reason.empty()) throw FilterFailure(code, displayPath(shownAs) + ": " + reason);
  check(code);
  return written;
}

FilterInfo readFilterInfo(Host& host) {
  constexpr std::size_t kInfoBytes = 56;
  std::array<std::uint8_t, kInfoBytes> buffer{};
  // The first four bytes carry the buffer's size into the call and are read back afterwards as
  // infoSize.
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
