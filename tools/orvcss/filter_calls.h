#pragma once
// The three calls of the filter as the commands use them: bytes in, checked results out.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "hostblocks/record_block.h"
#include "orvcss/global_block.h"
#include "orvcss/host.h"
#include "orvcss/text_encoding.h"
#include "orvcss/tool_error.h"

namespace orvtool {

// The filter returned a FilterError other than Ok; the text is its name and meaning, or its
// name and what the tool found out about the failure.
class FilterFailure : public ToolError {
 public:
  explicit FilterFailure(std::uint16_t code) : ToolError(describeFilterError(code)), code_(code) {}
  FilterFailure(std::uint16_t code, const std::string& finding)
      : ToolError(filterErrorName(code) + ": " + finding), code_(code) {}
  std::uint16_t code() const { return code_; }

 private:
  std::uint16_t code_;
};

// A well-formed record block: the bytes of a file, or the block the filter delivered, read in
// place. Its records are read one at a time, so that a large block costs no more than its
// bytes; records point into the bytes, which a move keeps in place.
class CheckedRecordBlock {
 public:
  explicit CheckedRecordBlock(std::vector<std::uint8_t> bytes);
  CheckedRecordBlock(std::unique_ptr<GlobalBlock> delivered, std::size_t blockSize);

  std::span<const std::uint8_t> bytes() const { return bytes_; }  // exactly blockSize bytes
  orv::ByteView view() const { return orv::ByteView(bytes_.data(), bytes_.size()); }
  std::uint32_t recordCount() const { return view().u32(orv::recordblock::kRecordCount); }

  // visit(record) for each record in block order.
  template <typename Visit>
  void forEachRecord(Visit&& visit) const {
    std::size_t offset = orv::recordblock::kHeaderSize;
    for (std::uint32_t i = 0; i < recordCount(); ++i) {
      const orv::recordblock::Record record = orv::recordblock::recordAt(view(), offset);
      offset += record.header.u32(orv::record::kRecordSize);
      visit(record);
    }
  }
  // Every record at once, for what compares or draws them side by side.
  orv::recordblock::Block parsed() const { return orv::recordblock::parse(view()); }
  std::vector<std::uint8_t> copy() const { return std::vector<std::uint8_t>(bytes_.begin(), bytes_.end()); }

 private:
  std::vector<std::uint8_t> owned_;
  std::unique_ptr<GlobalBlock> delivered_;
  std::span<const std::uint8_t> bytes_;
};

// Imports a text as it is (8-bit, or UTF-16 with its mark), copied only where it does not end
// in zero bytes. A block that is not well-formed is a ToolError.
CheckedRecordBlock importStyleSheet(Host& host, std::span<const std::uint8_t> text);

// Reads a style sheet file (or standard input), decides its encoding and imports it; a
// failure of the filter names the file, and says "empty file" or "no rule in the text" where
// that is why.
CheckedRecordBlock importStyleSheetFile(Host& host, const std::filesystem::path& path, TextEncoding encoding);
// The same for a text the filter reads as it is (filterText); its terminating zeros are
// appended in place for the call, and taken off again.
CheckedRecordBlock importStyleSheetOf(Host& host, const std::filesystem::path& path, std::vector<std::uint8_t>& bytes);

// The records of --modern from a text lowerForImport gave: imported as it stands (Orv_Import).
CheckedRecordBlock importLoweredText(Host& host, const std::filesystem::path& path, std::vector<std::uint8_t>& lowered);

// Exports a document block to memory and returns the CSS text.
std::string exportToMemory(Host& host, std::span<const std::uint8_t> document);
// The same for a document block already in global memory.
std::string exportToMemory(Host& host, const GlobalBlock& document);
// Exports a document block into a file the tool opens (messages name it shownAs); returns
// the count of text bytes. OutputFailed carries the system's reason where the system gives one.
std::uint32_t exportToFile(Host& host, std::span<const std::uint8_t> document, const std::filesystem::path& path,
                           const std::filesystem::path& shownAs);

struct FilterInfo {
  std::uint32_t infoSize = 0, oldestVersion = 0, newestVersion = 0, infoFlags = 0;
  std::uint16_t infoFormatCode = 0;
};
FilterInfo readFilterInfo(Host& host);

}  // namespace orvtool
