#include "orvcss/input_kind.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "hostblocks/record_block.h"
#include "orvcss/tool_error.h"

namespace orvtool {
namespace {

struct Signature {
  std::string_view first;  // the format's first bytes
  const char* name;
};

using namespace std::string_view_literals;

// Formats a user may hand the tool by mistake, by first bytes no style sheet begins with
// (others hold zero bytes, which requireStyleSheet finds).
constexpr Signature kSignatures[] = {
    {"\x89PNG"sv, "a PNG image"},
    {"\xFF\xD8\xFF"sv, "a JPEG image"},
    {"%PDF-"sv, "a PDF document"},
    {"PK\x03\x04"sv, "a ZIP archive"},
    {"\x7F"
     "ELF"sv,
     "an ELF program"},
    {"\x1F\x8B"sv, "a gzip file"},
    {"\xFD"
     "7zXZ"sv,
     "an xz file"},
    {"7z\xBC\xAF"sv, "a 7-Zip archive"},
    {"\xD0\xCF\x11\xE0"sv, "an OLE document"},
    {"\0\1\0\0"sv, "a TrueType font"},
};

std::optional<const char*> formatOf(std::span<const std::uint8_t> bytes) {
  for (const Signature& s : kSignatures) {
    if (bytes.size() >= s.first.size() &&
        std::equal(s.first.begin(), s.first.end(), bytes.begin(),
                   [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; })) {
      return s.name;
    }
  }
  return std::nullopt;
}

}  // namespace

InputKind classifyInput(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return InputKind::Empty;
  if (!orv::recordblock::findProblem(orv::ByteView(bytes.data(), bytes.size()))) return InputKind::RecordBlock;
  if (formatOf(bytes)) return InputKind::OtherFormat;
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

std::string otherFormatMessage(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  return displayPath(path) + " is " + formatOf(bytes).value_or("a file of another format") +
         ", neither a style sheet nor a document block";
}

void requireStyleSheet(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  switch (classifyInput(bytes)) {
    case InputKind::RecordBlock:
      throw ToolError(displayPath(path) + " is a record block, not a style sheet (orvcss pack makes a document " +
                      "block of it)");
    case InputKind::DocumentBlock:
      throw ToolError(displayPath(path) + " is a document block, not a style sheet (orvcss export gives its CSS)");
    case InputKind::OtherFormat:
      throw ToolError(otherFormatMessage(path, bytes));
    case InputKind::Empty:
    case InputKind::Text:
      break;
  }
  // The filter reads up to the first zero byte: text after one would be lost unseen.
  const auto zero = std::find(bytes.begin(), bytes.end(), std::uint8_t{0});
  if (std::any_of(zero, bytes.end(), [](std::uint8_t b) { return b != 0; }) && zero != bytes.begin()) {
    throw ToolError(displayPath(path) + " holds binary data (a zero byte at offset " +
                    std::to_string(zero - bytes.begin()) + " before more bytes), not a style sheet");
  }
}

}  // namespace orvtool
