#include "orvcss/style_name_check.h"

#include <string_view>

#include "hostformat/document_block.h"
#include "hostformat/style_record.h"
#include "orvcss/text_format.h"

namespace orvtool {
namespace {

namespace rec = orv::record;

constexpr std::u16string_view kRefused = u"#{}/@\\";

std::u16string nameOf(orv::ByteView record) {
  std::u16string name;
  const std::size_t units = record.u16(rec::kNameLength) / 2;
  for (std::size_t i = 0; i < units; ++i) {
    const char16_t unit = record.u16(rec::kHeaderSize + 2 * i);
    if (unit == 0) break;
    name.push_back(unit);
  }
  return name;
}

}  // namespace

std::optional<std::string> findRefusedStyleName(std::span<const std::uint8_t> document) {
  const orv::ByteView block(document.data(), document.size());
  if (block.size() < orv::document::kHeaderSize) return std::nullopt;
  std::vector<orv::ByteView> records;
  try {
    records = orv::document::walkStyleTable(block, orv::document::Header::read(block));
  } catch (const orv::RaisedCode&) {
    return std::nullopt;  // a block export would not have got this far with
  }
  for (std::size_t i = 0; i < records.size(); ++i) {
    const std::uint16_t kind = records[i].u16(rec::kStyleKind);
    if (kind != rec::kParagraphStyle && kind != rec::kCharacterStyle) continue;
    const std::u16string name = nameOf(records[i]);
    const std::size_t at = name.find_first_of(kRefused);
    if (at == std::u16string::npos) continue;
    return "style " + std::to_string(i + 1) + " \"" + utf8FromUtf16(name) + "\" holds '" + static_cast<char>(name[at]) +
           "'";
  }
  return std::nullopt;
}

std::string describeExportFailure(const FilterFailure& failure, std::span<const std::uint8_t> document) {
  std::string text = failure.what();
  if (failure.code() == 11) {
    if (auto refused = findRefusedStyleName(document)) text += ": " + *refused;
  }
  return text;
}

}  // namespace orvtool
