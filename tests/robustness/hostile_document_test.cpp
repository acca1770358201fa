// Document blocks whose offsets, counts and lengths lie: every such field of the header, the
// sections, the style table and the records set to 0, 1, the extremes of its width, its
// neighbours and values that reach just to or past the block's end; blocks cut short at
// every length; records full of extreme bytes. The block is allocated at exactly its size,
// so AddressSanitizer sees any read past it; every export ends with a code of its own.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "checked_call.h"
#include "hostblocks/document_writer.h"
#include "hostformat/document_block.h"
#include "properties/call_checks.h"
#include "properties/targets.h"
#include "support/record_builder.h"

namespace orvrobust {
namespace {

using Bytes = std::vector<std::uint8_t>;
using orvtest::RecordBuilder;
namespace doc = orv::document;
namespace rec = orv::record;

// A style table with a parent chain, the body style, a character style and attribute items.
std::vector<Bytes> sampleRecords() {
  const Bytes item = {20, 0, 0, 0, 4, 0, 0, 0, 1, 0, 0, 0, 3, 0, 0, 0, 0xA0, 0, 0, 0};
  return {
      RecordBuilder(u"Normal").field(rec::kFontHeight, -240).faceName("Arial").field(rec::kLineSpacing, 100).bytes(),
      RecordBuilder(u"Body").field(rec::kLeftIndent, 360).bytes(),
      RecordBuilder(u"Heading 1")
          .field(rec::kBasedOn, 1)
          .field(rec::kFontWeight, 700)
          .field(rec::kSpaceBefore, 240)
          .trailing(item)
          .bytes(),
      RecordBuilder(u"Emphasis", rec::kCharacterStyle)
          .field(rec::kBasedOn, 3)
          .field(rec::kItalic, 1)
          .field(rec::kCharAttrMask, rec::charbit::kItalic | rec::charbit::kFontWeight)
          .field(rec::kFontWeight, 700)
          .bytes(),
  };
}

// Where the fields of a document lie, and the offset each of them counts from.
struct Layout {
  Bytes bytes;
  std::size_t styleSection = doc::packed::kStyleSection;
  std::vector<std::size_t> headedSections;
  std::vector<std::size_t> records;

  std::size_t tableHeader() const { return styleSection + doc::kStyleTableHeader; }
};

Layout packedSample() {
  Layout layout;
  const std::vector<Bytes> records = sampleRecords();
  layout.bytes = doc::packDocument(records);
  std::size_t at = doc::packed::kFirstRecord;
  for (const Bytes& record : records) {
    layout.records.push_back(at);
    at += record.size();
  }
  return layout;
}

// The same document with two headed sections of 0 and 10 data bytes before its style
// section; the tagged section is then stepped over unread.
Layout withHeadedSections() {
  Layout layout = packedSample();
  Bytes headed(2 * doc::kHeadedHeadSize + 10, 0x5A);
  const orv::MutableByteView sections(headed.data(), headed.size());
  sections.putU32(doc::kHeadedDataLength, 0);
  sections.putU32(doc::kHeadedHeadSize + doc::kHeadedDataLength, 10);
  layout.bytes.insert(layout.bytes.begin() + static_cast<std::ptrdiff_t>(layout.styleSection), headed.begin(),
                      headed.end());
  const orv::MutableByteView bytes(layout.bytes.data(), layout.bytes.size());
  bytes.putU16(doc::kHeadedCount, 2);
  bytes.putU32(doc::kHeadedOffset, static_cast<std::uint32_t>(layout.styleSection));
  layout.headedSections = {layout.styleSection, layout.styleSection + doc::kHeadedHeadSize};
  layout.styleSection += headed.size();
  for (std::size_t& record : layout.records) record += headed.size();
  return layout;
}

struct Field {
  std::string name;
  std::size_t offset;
  int width;          // bytes: 2 or 4
  std::size_t start;  // where what the value measures begins: 0 for offsets
};

std::vector<Field> fieldsOf(const Layout& layout) {
  const std::size_t tagged = doc::packed::kTaggedSection;
  std::vector<Field> fields = {
      {"formatVersion", doc::kFormatVersion, 2, 0},
      {"taggedCount", doc::kTaggedCount, 2, 0},
      {"taggedOffset", doc::kTaggedOffset, 4, 0},
      {"headedCount", doc::kHeadedCount, 2, 0},
      {"headedOffset", doc::kHeadedOffset, 4, 0},
      {"tag count L", tagged, 2, tagged + 4},
      {"tag kind", tagged + 2, 2, 0},
      {"tagged data length N", tagged + 6, 4, tagged + 10},
      {"style section length", layout.styleSection + doc::kStyleSectionLength, 4, layout.styleSection},
      {"tableHeaderLength", layout.tableHeader() + doc::kTableHeaderLength, 2, layout.tableHeader()},
      {"firstAreaLength", layout.tableHeader() + doc::kFirstAreaLength, 2, layout.tableHeader()},
      {"secondAreaLength", layout.tableHeader() + doc::kSecondAreaLength, 2, layout.tableHeader()},
      {"styleCount", layout.tableHeader() + doc::kStyleCount, 2, 0},
  };
  for (std::size_t i = 0; i < layout.headedSections.size(); ++i) {
    const std::size_t head = layout.headedSections[i];
    fields.push_back({"headed section " + std::to_string(i + 1) + " length M", head + doc::kHeadedDataLength, 4,
                      head + doc::kHeadedHeadSize});
  }
  for (std::size_t i = 0; i < layout.records.size(); ++i) {
    const std::size_t record = layout.records[i];
    const std::string which = "record " + std::to_string(i + 1) + " ";
    fields.push_back({which + "recordSize", record + rec::kRecordSize, 4, record});
    fields.push_back({which + "styleKind", record + rec::kStyleKind, 2, 0});
    fields.push_back({which + "basedOn", record + rec::kBasedOn, 2, 0});
    fields.push_back({which + "nameLength", record + rec::kNameLength, 2, record + rec::kHeaderSize});
    fields.push_back({which + "charAttrMask", record + rec::kCharAttrMask, 4, 0});
  }
  return fields;
}

std::uint64_t read(const Bytes& bytes, const Field& field) {
  const orv::ByteView view(bytes.data(), bytes.size());
  return field.width == 2 ? view.u16(field.offset) : view.u32(field.offset);
}

void write(Bytes& bytes, const Field& field, std::uint64_t value) {
  const orv::MutableByteView view(bytes.data(), bytes.size());
  if (field.width == 2) {
    view.putU16(field.offset, static_cast<std::uint16_t>(value));
  } else {
    view.putU32(field.offset, static_cast<std::uint32_t>(value));
  }
}

// 0, 1, the unsigned and signed extremes, the neighbours of the true value, and the values
// that make what the field measures end one byte before, at and one byte past the block's end.
std::set<std::uint64_t> hostileValues(const Bytes& bytes, const Field& field) {
  const std::uint64_t max = field.width == 2 ? 0xFFFF : 0xFFFFFFFF;
  const std::uint64_t current = read(bytes, field);
  std::set<std::uint64_t> values = {0, 1, 2, max, max >> 1, (max >> 1) + 1, current - 1, current + 1};
  for (std::size_t beyond = 0; beyond < 3; ++beyond) {
    if (field.start <= bytes.size() + beyond - 1) values.insert(bytes.size() + beyond - 1 - field.start);
  }
  std::set<std::uint64_t> inWidth;
  for (const std::uint64_t value : values) inWidth.insert(value & max);
  inWidth.erase(current);
  return inWidth;
}

unsigned exportCode(const Bytes& document) {
  return orvfuzz::exportDocument(orv::ByteView(document.data(), document.size())).code;
}

TEST(HostileDocuments, TheSamplesExportAndEveryLyingFieldEndsWithACode) {
  int cases = 0;
  for (const Layout& layout : {packedSample(), withHeadedSections()}) {
    ASSERT_EQ(exportCode(layout.bytes), 0u) << "the unaltered sample exports";
    for (const Field& field : fieldsOf(layout)) {
      for (const std::uint64_t value : hostileValues(layout.bytes, field)) {
        SCOPED_TRACE(field.name + " = " + std::to_string(value) +
                     (layout.headedSections.empty() ? "" : ", with headed sections"));
        Bytes document = layout.bytes;
        write(document, field, value);
        // To memory and to a file, and the text read again.
        checksHold([&] { orvfuzz::runExport(orv::ByteView(document.data(), document.size())); });
        ++cases;
      }
    }
  }
  std::printf("hostile documents: %d lying fields tried\n", cases);
  RecordProperty("lying_fields", cases);
}

TEST(HostileDocuments, ABlockCutShortAnywhereIsBadInput) {
  int cases = 0;
  for (const Layout& layout : {packedSample(), withHeadedSections()}) {
    for (std::size_t size = 0; size < layout.bytes.size(); ++size) {
      SCOPED_TRACE("cut to " + std::to_string(size) + " bytes");
      const Bytes document(layout.bytes.begin(), layout.bytes.begin() + static_cast<std::ptrdiff_t>(size));
      checksHold([&] { EXPECT_EQ(exportCode(document), 1u); });
      ++cases;
    }
  }
  std::printf("hostile documents: %d cut blocks tried\n", cases);
  RecordProperty("cut_blocks", cases);
}

// Header bytes and names at their extremes: every field of every record all ones or all
// zeros, names of lone surrogates or of the largest unit, face names without a terminator.
TEST(HostileDocuments, RecordsOfExtremeBytesExportOrAreRefused) {
  struct Fill {
    const char* what;
    std::size_t from, to;  // within each record
    std::uint8_t byte;
  };
  const Layout layout = packedSample();
  const std::size_t nameStart = rec::kHeaderSize;
  const Fill fills[] = {
      {"header fields all ones", rec::kStyleKind, rec::kNameLength, 0xFF},
      {"header fields all zero", rec::kStyleKind, rec::kNameLength, 0x00},
      {"face names without a terminator", rec::kFaceName, rec::kTextColor, 'W'},
      {"names of the largest unit", nameStart, nameStart + 8, 0xFF},
      {"names of lone surrogates", nameStart, nameStart + 8, 0xD8},
  };
  for (const Fill& fill : fills) {
    SCOPED_TRACE(fill.what);
    Bytes document = layout.bytes;
    for (const std::size_t record : layout.records) {
      for (std::size_t at = fill.from; at < fill.to; ++at) {
        // A lone surrogate is 0xD8 in the high byte of each unit.
        const bool lowByte = fill.byte == 0xD8 && (at - nameStart) % 2 == 0;
        document[record + at] = lowByte ? 0x00 : fill.byte;
      }
    }
    checksHold([&] { orvfuzz::requireCode(exportCode(document), {0, 11}, "Orv_Export"); });
  }
}

}  // namespace
}  // namespace orvrobust
