#pragma once
// Running the export mapping on records built in a test, and reading back what it made.
#include <cstdint>
#include <string>
#include <vector>

#include "css/model/vocabulary.h"
#include "export/export_driver.h"
#include "export/export_sheet.h"
#include "export/text_buffer.h"
#include "hostformat/bytes.h"
#include "support/record_builder.h"

namespace orvtest {

using Records = std::vector<std::vector<std::uint8_t>>;

inline std::vector<orv::ByteView> viewsOf(const Records& records) {
  std::vector<orv::ByteView> views;
  for (const auto& record : records) views.emplace_back(record.data(), record.size());
  return views;
}

// The records back to back in one buffer, as a style table holds them.
class StyleTable {
 public:
  explicit StyleTable(const Records& records) {
    std::vector<std::size_t> offsets;
    for (const auto& record : records) {
      offsets.push_back(bytes_.size());
      bytes_.insert(bytes_.end(), record.begin(), record.end());
    }
    for (std::size_t i = 0; i < records.size(); ++i) views_.emplace_back(bytes_.data() + offsets[i], records[i].size());
  }
  StyleTable(const StyleTable&) = delete;
  StyleTable& operator=(const StyleTable&) = delete;

  const std::vector<orv::ByteView>& views() const { return views_; }
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
  std::vector<orv::ByteView> views_;
};

struct StringDestination : orv::exporter::TextDestination {
  std::vector<std::string> pieces;
  void deliverPiece(const std::uint8_t* bytes, std::uint32_t count) override {
    pieces.emplace_back(reinterpret_cast<const char*>(bytes), count);
  }
};

struct ExportResult {
  orv::exporter::ExportSheet sheet;
  std::string text;
  std::vector<std::string> pieces;  // as flushed, the final flush included
};

inline ExportResult exportRecords(const Records& records, int pixelsPerInch = 96) {
  const StyleTable table(records);
  ExportResult result;
  StringDestination destination;
  orv::exporter::TextBuffer buffer(destination);
  orv::exporter::exportStyles(table.views(), pixelsPerInch, result.sheet, buffer);
  buffer.flush();
  for (const auto& piece : destination.pieces) result.text += piece;
  result.pieces = destination.pieces;
  return result;
}

// "name: value" for every declaration of a rule, in order.
inline std::vector<std::string> declarationTexts(const orv::exporter::ExportSheet& sheet,
                                                 const orv::exporter::ExportSheet::Rule& rule) {
  std::vector<std::string> texts;
  for (const auto& declaration : sheet.declarations(rule)) {
    texts.push_back(std::string(orv::css::PropertyNameOf(declaration.property).value()) + ": " +
                    std::string(sheet.value(rule, declaration)));
  }
  return texts;
}

// The selector of every rule, in order.
inline std::vector<std::string> selectorsOf(const orv::exporter::ExportSheet& sheet) {
  std::vector<std::string> selectors;
  for (const auto& rule : sheet.rules()) selectors.emplace_back(sheet.selector(rule));
  return selectors;
}

// A first style for the table: basedOn positions count from it, and nothing is reduced
// against it.
inline std::vector<std::uint8_t> firstStyle() { return RecordBuilder(u"First", orv::record::kCharacterStyle).bytes(); }

}  // namespace orvtest
