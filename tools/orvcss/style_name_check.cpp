/*
 * Explains an export failure by looking for its cause in the document. describeExportFailure
 * starts from the filter's own text; for code 11 it has findRefusedStyleName walk the style table
 * and test each name in its ANSI form, and for codes 1 and 10 it compares the block's version with
 * the range the filter reports. A search that finds nothing merely leaves its detail out of the
 * message.
 */
#include "orvcss/style_name_check.h"

#include <string_view>

#include "hostformat/document_block.h"
#include "hostformat/style_record.h"
#include "orvcss/ansi_text.h"
#include "orvcss/text_format.h"

namespace orvtool {
namespace {

namespace rec = orv::record;

constexpr std::string_view kRefused = "#{}/@\\";

std::u16string nameOf(orv::ByteView record) {
  std::u16string name;
  // The stored length counts bytes: 10 gives at most 5 UTF-16 units, and fewer when a zero unit
  // comes first.
  const std::size_t units = record.u16(rec::kNameLength) / 2;
  for (std::size_t i = 0; i < units; ++i) {
    const char16_t unit = record.u16(rec::kHeaderSize + 2 * i);
    if (unit == 0) break;
    name.push_back(unit);
  }
  return name;
}

}  // namespace

std::optional<char> refusedCharacter(std::uint16_t styleKind, std::u16string_view name) {
  if (styleKind != rec::kParagraphStyle && styleKind != rec::kCharacterStyle) return std::nullopt;
  // The trail byte of a double-byte character may be one of them: the test is on the bytes.
  const std::string converted = ansiFromUtf16(name);
  // In Shift-JIS, for one, a trail byte can be 0x5C, the backslash, so a name can be refused
  // although its UTF-16 form holds none of these characters.
  const std::size_t at = converted.find_first_of(kRefused);
  if (at == std::string::npos) return std::nullopt;
  return converted[at];
}

std::string describeStyle(std::size_t position, std::u16string_view name) {
  return "style " + std::to_string(position) + " \"" + utf8FromUtf16(name) + "\"";
}

std::optional<std::string> findRefusedStyleName(std::span<const std::uint8_t> document) {
  const orv::ByteView block(document.data(), document.size());
  // The header is read from the block below, so a block too short to hold one is turned away
  // first.
  if (block.size() < orv::document::kHeaderSize) return std::nullopt;
  std::vector<orv::ByteView> records;
  try {
    records = orv::document::walkStyleTable(block, orv::document::Header::read(block));
  } catch (const orv::RaisedCode&) {
    return std::nullopt;  // a block export would not have got this far with
  }
  for (std::size_t i = 0; i < records.size(); ++i) {
    const std::u16string name = nameOf(records[i]);
    if (auto refused = refusedCharacter(records[i].u16(rec::kStyleKind), name)) {
      return describeStyle(i + 1, name) + " holds '" + *refused + "'";
    }
  }
  return std::nullopt;
}

std::string describeExportFailure(Host& host, const FilterFailure& failure, std::span<const std::uint8_t> document,
                                  const std::string& skipRefused) {
  std::string text = failure.what();
  if (failure.code() == 11) {
    // The hint about the option follows even when no refused style is found here.
    if (auto refused = findRefusedStyleName(document)) text += ": " + *refused;
    text += " (" + skipRefused + " leaves such styles out)";
  }
  // Code 1 also stands for other malformed input, so the version is mentioned only when it really
  // lies outside the accepted range.
  if ((failure.code() == 1 || failure.code() == 10) && document.size() >= 2) {
    const std::uint16_t version = orv::ByteView(document.data(), document.size()).u16(orv::document::kFormatVersion);
    const FilterInfo info = readFilterInfo(host);
    if (version < info.oldestVersion || version > info.newestVersion) {
      text += ": formatVersion " + std::to_string(version) + ", export accepts " + std::to_string(info.oldestVersion) +
              " to " + std::to_string(info.newestVersion);
    }
  }
  return text;
}

}  // namespace orvtool
