// Building document blocks through the host library's C API.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "hostblocks/packed_layout.h"
#include "hostformat/bytes.h"
#include "hostformat/record_block_layout.h"
#include "hostformat/style_record.h"
#include "orvcss/records.h"

namespace orv {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A record named by one letter, based on basedOn, with the given paraAttrMask.
Bytes letterRecord(char16_t letter, std::int16_t basedOn, std::uint32_t paraMask = 0) {
  // The 4 bytes after the header are one UTF-16 unit and its zero unit. The vector starts out all
  // zero, so the terminator and each field not set below need no writing.
  Bytes bytes(record::kHeaderSize + 4);
  const MutableByteView place(bytes.data(), bytes.size());
  place.putU32(record::kRecordSize, static_cast<std::uint32_t>(bytes.size()));
  place.putU16(record::kStyleKind, record::kParagraphStyle);
  place.putI16(record::kBasedOn, basedOn);
  // The name length counts bytes and includes the zero unit, so one letter gives 4.
  place.putU16(record::kNameLength, 4);
  place.putU32(record::kParaAttrMask, paraMask);
  // Any nonzero mask brings a decimal list type with it, whichever bit is set. Without a mask the
  // field stays 0, which lets the stored-form test see where the writer puts another value.
  place.putU16(record::kListType, paraMask != 0 ? record::listtype::kDecimal : 0);
  place.putU16(record::kHeaderSize, letter);
  return bytes;
}

// Joins the records without padding behind a block header. The view is made only after the last
// insert, because a growing vector may move its bytes and leave an earlier view pointing at freed
// memory.
Bytes blockOf(const std::vector<Bytes>& records) {
  Bytes block(recordblock::kHeaderSize);
  for (const Bytes& r : records) block.insert(block.end(), r.begin(), r.end());
  const MutableByteView place(block.data(), block.size());
  place.putU32(recordblock::kBlockSize, static_cast<std::uint32_t>(block.size()));
  place.putU32(recordblock::kHeaderSizeField, recordblock::kHeaderSize);
  place.putU32(recordblock::kRecordCount, static_cast<std::uint32_t>(records.size()));
  return block;
}

TEST(DocumentPack, LaysOutHeaderSectionsAndRecords) {
  const Bytes record = letterRecord(u'p', 0);
  const OrvBytes parts[] = {{record.data(), record.size()}};
  std::size_t size = 0;
  OrvRecordsError error;
  // A null buffer of capacity 0 is the size query: the call answers ORVREC_BUFFER_TOO_SMALL and
  // still reports the size needed.
  ASSERT_EQ(OrvDocument_Pack(parts, 1, 1200, nullptr, 0, &size, &error), ORVREC_BUFFER_TOO_SMALL);
  EXPECT_EQ(size, document::packed::kFirstRecord + record.size());
  // One byte too few, filled with a pattern, so that a partial write would show at the start.
  Bytes document(size - 1, 0xAA);
  EXPECT_EQ(OrvDocument_Pack(parts, 1, 1200, document.data(), document.size(), &size, nullptr),
            ORVREC_BUFFER_TOO_SMALL);
  EXPECT_EQ(document[0], 0xAA) << "nothing is written into a buffer too small";

  document.assign(size + 5, 0xAA);  // room to spare stays as it was
  ASSERT_EQ(OrvDocument_Pack(parts, 1, 1200, document.data(), document.size(), &size, &error), ORVREC_OK)
      << error.message;
  const ByteView bytes(document.data(), document.size());
  EXPECT_EQ(bytes.u16(document::kFormatVersion), 1200);
  EXPECT_EQ(bytes.u16(document::kTaggedCount), 1);
  EXPECT_EQ(bytes.u32(document::kTaggedOffset), 14u);
  EXPECT_EQ(bytes.u32(document::packed::kTaggedSection), 0x00020000u);
  // The section's length takes in the records, so it grows with them, whereas the table header's
  // length checked below is a fixed 34.
  EXPECT_EQ(bytes.u32(document::packed::kStyleSection + document::kStyleSectionLength), 42u + record.size());
  EXPECT_EQ(bytes.u16(document::packed::kTableHeader + document::kTableHeaderLength), 34);
  EXPECT_EQ(bytes.u16(document::packed::kTableHeader + document::kStyleCount), 1);
  EXPECT_EQ(Bytes(document.begin() + document::packed::kFirstRecord, document.begin() + static_cast<long>(size)),
            record);
  EXPECT_EQ(document[size], 0xAA);
}

TEST(DocumentPack, RefusesTooManyRecordsBeforeReadingThem) {
  const Bytes record = letterRecord(u'p', 0);
  const OrvBytes one = {record.data(), record.size()};
  std::size_t size = 0;
  OrvRecordsError error;
  // Only one element exists: a count of 65536 must be refused without reading the others.
  EXPECT_EQ(OrvDocument_Pack(&one, 65536, 1800, nullptr, 0, &size, &error), ORVREC_TOO_LARGE);
  EXPECT_STREQ(error.message, "a style table holds at most 65535 records");
  // Sizes whose sum would wrap around are refused before anything is copied.
  const std::size_t half = std::numeric_limits<std::size_t>::max() / 2 + 1;
  const OrvBytes wrapping[] = {{record.data(), half}, {record.data(), half}};
  EXPECT_EQ(OrvDocument_Pack(wrapping, 2, 1800, nullptr, 0, &size, &error), ORVREC_TOO_LARGE);
  EXPECT_STREQ(error.message, "a record longer than 32-bit lengths can tell");
  // The size pointer is required even for a query, and a null array is refused once the count is
  // not 0.
  EXPECT_EQ(OrvDocument_Pack(&one, 1, 1800, nullptr, 0, nullptr, &error), ORVREC_BAD_ARGUMENT);
  EXPECT_EQ(OrvDocument_Pack(nullptr, 1, 1800, nullptr, 0, &size, &error), ORVREC_BAD_ARGUMENT);
}

TEST(DocumentPack, StoredFormLeavesOutAndRenumbers) {
  // a; b based on a; c based on b, its listType defined; d based on c.
  const Bytes block = blockOf({letterRecord(u'a', 0), letterRecord(u'b', 1),
                               letterRecord(u'c', 2, record::parabit::kListType), letterRecord(u'd', 3)});
  OrvRecordBlock* opened = nullptr;
  // The handle reads the block where it lies, so block has to stay unchanged and alive until the
  // handle is closed.
  ASSERT_EQ(OrvRecords_Open(block.data(), block.size(), 0, &opened, nullptr), ORVREC_OK);
  const std::unique_ptr<OrvRecordBlock, decltype(&OrvRecords_Close)> handle(opened, &OrvRecords_Close);
  // One flag for each record in block order; b is the one left out.
  const unsigned char keep[] = {1, 0, 1, 1};
  std::size_t size = 0;
  ASSERT_EQ(OrvDocument_PackBlock(opened, keep, 1800, nullptr, 0, &size, nullptr), ORVREC_BUFFER_TOO_SMALL);
  Bytes document(size);
  ASSERT_EQ(OrvDocument_PackBlock(opened, keep, 1800, document.data(), size, &size, nullptr), ORVREC_OK);
  const ByteView bytes(document.data(), document.size());
  ASSERT_EQ(bytes.u16(document::packed::kTableHeader + document::kStyleCount), 3);
  struct Expected {
    char16_t name;
    std::int16_t basedOn;
    std::uint16_t listType;
  };
  // Numbers in basedOn start at 1, and 0 means no base. With b gone, c does not move on to b's own
  // base a but gets 0, and d, based on 3, follows c to its new place 2. The list type is kept only
  // where the mask defines it: c keeps its decimal, while a and d go in with 0 and are stored with
  // 1.
  const Expected expected[] = {{u'a', 0, 1}, {u'c', 0, record::listtype::kDecimal}, {u'd', 2, 1}};
  for (std::size_t i = 0; i < 3; ++i) {
    // Each record here has a one-letter name and no items, so all are equally long and the place
    // of each follows by multiplication.
    const ByteView stored =
        bytes.slice(document::packed::kFirstRecord + i * (record::kHeaderSize + 4), record::kHeaderSize + 4);
    EXPECT_EQ(stored.u16(record::kHeaderSize), expected[i].name) << i;
    EXPECT_EQ(stored.i16(record::kBasedOn), expected[i].basedOn) << i;
    EXPECT_EQ(stored.u16(record::kListType), expected[i].listType) << i;
  }
  // Without keep every record is stored, and a basedOn past the table stays as it is.
  ASSERT_EQ(OrvDocument_PackBlock(opened, nullptr, 1800, nullptr, 0, &size, nullptr), ORVREC_BUFFER_TOO_SMALL);
  // Four records now, b among them, where the earlier query counted three.
  EXPECT_EQ(size, document::packed::kFirstRecord + 4 * (record::kHeaderSize + 4));
}

}  // namespace
}  // namespace orv
