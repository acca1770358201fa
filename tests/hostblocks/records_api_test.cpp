// The record block reader and the document writer through the host library's C API.
#include "orvcss/records.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "hostblocks/document_writer.h"
#include "hostblocks/packed_layout.h"
#include "hostblocks/record_block.h"
#include "hostformat/bytes.h"
#include "hostformat/cell_block.h"
#include "hostformat/record_block_layout.h"
#include "hostformat/style_record.h"

namespace orv {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A new view is made for each write, so the vector may grow between two calls without leaving a
// stale pointer behind.
void putU16(Bytes& bytes, std::size_t offset, std::uint16_t value) {
  MutableByteView(bytes.data(), bytes.size()).putU16(offset, value);
}
void putU32(Bytes& bytes, std::size_t offset, std::uint32_t value) {
  MutableByteView(bytes.data(), bytes.size()).putU32(offset, value);
}

// The size is that of the whole item with its 16-byte head: 16 means no payload, 17 one byte, 20
// four bytes and 100 a cell block of 84.
struct ItemSpec {
  std::uint32_t size, kind, value, payloadType;
};

// Writes header, name and items in the order the reader expects. The record size goes in last,
// when the length is known. Nothing is checked, so a test can ask for items whose size and payload
// type do not agree.
Bytes makeRecord(const std::u16string& name, const std::vector<ItemSpec>& items) {
  Bytes bytes(record::kHeaderSize);
  // The added zero unit goes through the same loop as the name, low byte first. Such a record's
  // name length is 2 * (size + 1): 4 for "p" and 12 for ".note".
  for (char16_t unit : name + u'\0') {
    bytes.push_back(static_cast<std::uint8_t>(unit));
    bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
  }
  for (const ItemSpec& spec : items) {
    const std::size_t at = bytes.size();
    // Resizing fills the item with zeros, so payloads start at zero and a test that needs other
    // values writes them afterwards.
    bytes.resize(at + spec.size);
    putU32(bytes, at + record::item::kItemSize, spec.size);
    putU32(bytes, at + record::item::kItemKind, spec.kind);
    putU32(bytes, at + record::item::kItemValue, spec.value);
    putU32(bytes, at + record::item::kPayloadType, spec.payloadType);
  }
  putU32(bytes, record::kRecordSize, static_cast<std::uint32_t>(bytes.size()));
  putU16(bytes, record::kStyleKind, record::kParagraphStyle);
  putU16(bytes, record::kNameLength, static_cast<std::uint16_t>(2 * (name.size() + 1)));
  return bytes;
}

// Takes the records as they are, damaged or with equal names, and makes only the block header
// agree with them. An empty list gives a bare 12-byte header with a count of 0.
Bytes makeBlock(const std::vector<Bytes>& records) {
  Bytes block(recordblock::kHeaderSize);
  for (const Bytes& r : records) block.insert(block.end(), r.begin(), r.end());
  putU32(block, recordblock::kBlockSize, static_cast<std::uint32_t>(block.size()));
  putU32(block, recordblock::kHeaderSizeField, recordblock::kHeaderSize);
  putU32(block, recordblock::kRecordCount, static_cast<std::uint32_t>(records.size()));
  return block;
}

// Two records: "p" with a display item and an opacity byte, ".note" with a cell block and
// a z-index integer.
Bytes sampleBlock() {
  return makeBlock(
      {makeRecord(u"p", {{16, 1, 7, 0}, {17, 23, 0, 17}}), makeRecord(u".note", {{100, 1, 19, 0}, {20, 22, 0, 3}})});
}

constexpr std::size_t kFirstRecord = recordblock::kHeaderSize;
// Holds only while the first record's name is one letter long. The first item of the sample is 16
// bytes, so the second starts at kFirstItem + 16 and its payload at kFirstItem + 32.
constexpr std::size_t kFirstItem = kFirstRecord + record::kHeaderSize + 4;  // after the name "p"

using Handle = std::unique_ptr<OrvRecordBlock, decltype(&OrvRecords_Close)>;

// The handle reads bytes where they lie: they must outlive it.
Handle open(const Bytes& bytes, unsigned flags = 0) {
  OrvRecordBlock* block = nullptr;
  OrvRecordsError error;
  EXPECT_EQ(OrvRecords_Open(bytes.data(), bytes.size(), flags, &block, &error), ORVREC_OK) << error.message;
  // A failed open leaves a null pointer here, for which unique_ptr does not call its deleter.
  return Handle(block, &OrvRecords_Close);
}

// The returned item is a copy, but its payload pointer still leads into the bytes the block was
// opened on.
OrvItem itemOf(const OrvRecordBlock* block, std::size_t record, std::size_t item) {
  OrvItem out;
  EXPECT_EQ(OrvRecords_Item(block, record, item, &out, nullptr), ORVREC_OK);
  return out;
}

// Asks for the length first, then reads into a buffer with one byte more, since the length leaves
// out the closing zero. The buffer is filled with 'x' so that the zero found at its end must have
// been written by the call.
std::string utf8NameOf(const OrvRecordBlock* block, std::size_t record) {
  std::size_t length = 0;
  EXPECT_EQ(OrvRecords_NameUtf8(block, record, nullptr, 0, &length, nullptr), ORVREC_BUFFER_TOO_SMALL);
  std::string text(length + 1, 'x');
  EXPECT_EQ(OrvRecords_NameUtf8(block, record, text.data(), text.size(), &length, nullptr), ORVREC_OK);
  EXPECT_EQ(text.back(), '\0');
  text.pop_back();
  return text;
}

// The C++ face reads a record alone as the whole block's parse reads it, its payloads in place.
TEST(RecordBlock, RecordAtReadsEachRecordAsParseDoes) {
  const Bytes bytes = sampleBlock();
  const ByteView view(bytes.data(), bytes.size());
  const recordblock::Block block = recordblock::parse(view);
  std::size_t offset = recordblock::kHeaderSize;
  for (const recordblock::Record& parsed : block.records) {
    // Each record is read from its offset alone, and its own size leads to the next, so the walk
    // must end exactly at the block's last byte.
    const recordblock::Record one = recordblock::recordAt(view, offset);
    EXPECT_EQ(one.offset, parsed.offset);
    EXPECT_EQ(one.name, parsed.name);
    ASSERT_EQ(one.items.size(), parsed.items.size());
    for (std::size_t i = 0; i < one.items.size(); ++i) {
      EXPECT_EQ(one.items[i].offset, parsed.items[i].offset);
      // The addresses are compared, not the contents: both ways of reading must point into the
      // same bytes and copy nothing.
      EXPECT_EQ(one.items[i].payload.data(), parsed.items[i].payload.data());
      EXPECT_EQ(one.items[i].payload.size(), parsed.items[i].payload.size());
    }
    offset += one.header.u32(record::kRecordSize);
  }
  EXPECT_EQ(offset, bytes.size());
  // Neither the end of the block nor a place inside a record is the start of one.
  EXPECT_THROW(recordblock::recordAt(view, bytes.size()), std::invalid_argument);
  EXPECT_THROW(recordblock::recordAt(view, recordblock::kHeaderSize + 2), std::invalid_argument);
  // A recordSize smaller than a header, or past the block's end.
  for (const std::uint32_t size : {std::uint32_t{4}, static_cast<std::uint32_t>(bytes.size())}) {
    Bytes damaged = bytes;
    putU32(damaged, recordblock::kHeaderSize + record::kRecordSize, size);
    EXPECT_THROW(recordblock::recordAt(ByteView(damaged.data(), damaged.size()), recordblock::kHeaderSize),
                 std::invalid_argument)
        << size;
  }
}

// A parse that skips the items reads the same records and checks the block as whole.
TEST(RecordBlock, ParseWithoutItemsReadsHeadersAndNamesAlike) {
  const Bytes bytes = sampleBlock();
  const ByteView view(bytes.data(), bytes.size());
  const recordblock::Block whole = recordblock::parse(view);
  const recordblock::Block light = recordblock::parse(view, recordblock::Extent::Exact, recordblock::Items::Skipped);
  EXPECT_EQ(light.blockSize, whole.blockSize);
  EXPECT_EQ(light.recordCount, whole.recordCount);
  ASSERT_EQ(light.records.size(), whole.records.size());
  // Guards the test itself: if the sample had no items, finding none in the light parse would
  // prove nothing.
  bool someItems = false;
  for (std::size_t i = 0; i < whole.records.size(); ++i) {
    EXPECT_EQ(light.records[i].offset, whole.records[i].offset);
    EXPECT_EQ(light.records[i].name, whole.records[i].name);
    EXPECT_EQ(light.records[i].header.u32(record::kRecordSize), whole.records[i].header.u32(record::kRecordSize));
    EXPECT_TRUE(light.records[i].items.empty());
    someItems = someItems || !whole.records[i].items.empty();
  }
  EXPECT_TRUE(someItems);
}

// The C++ face turns what the host library refuses into exceptions carrying its message.
TEST(RecordBlock, RefusalsBecomeExceptions) {
  Bytes damaged = sampleBlock();
  // The block has two records, so the count is wrong whether or not items are read, and both ways
  // of parsing must refuse it.
  putU32(damaged, recordblock::kRecordCount, 99);
  const ByteView view(damaged.data(), damaged.size());
  EXPECT_THROW(recordblock::parse(view), std::invalid_argument);
  EXPECT_THROW(recordblock::parse(view, recordblock::Extent::Exact, recordblock::Items::Skipped),
               std::invalid_argument);

  const Bytes bytes = sampleBlock();
  // The sample has two records but only one flag is given.
  EXPECT_THROW(document::packStoredRecords(ByteView(bytes.data(), bytes.size()), {true}), std::invalid_argument)
      << "one flag per record";
  // A size query or a writing that fails otherwise than the writer expects.
  const auto failing = [](int sizeAnswer, int packAnswer) {
    // Stands in for a pack call: a null document is the size query, anything else the writing, and
    // the size is given as 1 each time. The answers are captured by value because the returned
    // function outlives the parameters.
    return [=](void* document, std::size_t, std::size_t* size, OrvRecordsError* error) {
      *size = 1;
      std::strcpy(error->message, "refused");
      return document == nullptr ? sizeAnswer : packAnswer;
    };
  };
  // The writer expects ORVREC_BUFFER_TOO_SMALL from the query and ORVREC_OK from the writing. Too
  // large at the query has an exception type of its own; a query that claims success, or a writing
  // that fails after a good query, is a runtime error.
  EXPECT_THROW(document::packWith(failing(ORVREC_TOO_LARGE, ORVREC_OK)), std::length_error);
  EXPECT_THROW(document::packWith(failing(ORVREC_OK, ORVREC_OK)), std::runtime_error);
  EXPECT_THROW(document::packWith(failing(ORVREC_BUFFER_TOO_SMALL, ORVREC_TOO_LARGE)), std::runtime_error);
  EXPECT_EQ(document::packWith(failing(ORVREC_BUFFER_TOO_SMALL, ORVREC_OK)).size(), 1u);
}

TEST(RecordBlock, RecordsFieldsAndItems) {
  Bytes bytes = sampleBlock();
  // The first 16 skips the display item, the second the head of the opacity item. The value 128
  // would turn negative if the byte were read as signed.
  bytes[kFirstItem + 16 + 16] = 128;  // the opacity byte
  // A negative height shows that the sign survives the way through the C struct.
  MutableByteView(bytes.data(), bytes.size()).putI16(kFirstRecord + record::kFontHeight, -240);
  std::memcpy(&bytes[kFirstRecord + record::kFaceName], "Georgia", 7);
  const Handle block = open(bytes);
  EXPECT_EQ(OrvRecords_BlockSize(block.get()), bytes.size());
  ASSERT_EQ(OrvRecords_Count(block.get()), 2u);

  OrvRecord p;
  ASSERT_EQ(OrvRecords_Get(block.get(), 0, &p, nullptr), ORVREC_OK);
  EXPECT_EQ(p.offset, 12u);
  EXPECT_EQ(p.styleKind, record::kParagraphStyle);
  EXPECT_EQ(p.fontHeight, -240);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(p.faceName), 7), "Georgia");
  EXPECT_EQ(p.nameLength, 4u);
  EXPECT_EQ(p.bytes, bytes.data() + 12);
  ASSERT_EQ(p.itemCount, 2u);
  const OrvItem display = itemOf(block.get(), 0, 0);
  // An item's offset counts from the start of its record, while a record's offset counts from the
  // start of the block.
  EXPECT_EQ(display.offset, record::kHeaderSize + 4);
  EXPECT_EQ(display.itemValue, 7u);
  EXPECT_EQ(display.payloadSize, 0u);
  const OrvItem opacity = itemOf(block.get(), 0, 1);
  EXPECT_EQ(opacity.itemKind, 23u);
  // The single payload byte is read as a number without a sign, and the pointer checked next leads
  // to that byte in the caller's buffer.
  EXPECT_EQ(opacity.payloadValue, 128);
  EXPECT_EQ(opacity.payload, bytes.data() + kFirstItem + 16 + 16);

  OrvRecord note;
  ASSERT_EQ(OrvRecords_Get(block.get(), 1, &note, nullptr), ORVREC_OK);
  EXPECT_EQ(note.offset, 12u + p.recordSize);
  EXPECT_EQ(utf8NameOf(block.get(), 1), ".note");
  EXPECT_EQ(itemOf(block.get(), 1, 0).payloadSize, cellblock::kSize);
}

TEST(RecordBlock, IntegerPayloadAndCellBlock) {
  Bytes bytes = sampleBlock();
  // This first handle serves only to find where the items lie. The bytes are then changed in place
  // without resizing, so the pointers stay good, and the checks read through a second handle.
  const Handle first = open(bytes);
  OrvRecord note;
  ASSERT_EQ(OrvRecords_Get(first.get(), 1, &note, nullptr), ORVREC_OK);
  // The record's offset, the item's offset within it and the 16-byte head add up to the payload's
  // place in the block.
  const std::size_t at = note.offset + itemOf(first.get(), 1, 0).offset + 16;  // the cell block
  const MutableByteView place(bytes.data(), bytes.size());
  // Sides and fields get different values, so a mix-up would show. The results are read by plain
  // index, which fixes the order of the C arrays: top is 1, right 2 and bottom 3.
  place.putI16(at + cellblock::borderWidthAt(cellblock::kTopSide), 20);
  place.putI16(at + cellblock::paddingAt(cellblock::kRightSide), -5);
  place.putU32(at + cellblock::borderColorAt(cellblock::kBottomSide), 0x00112233);
  place.putU32(at + cellblock::kBackground, 0x00F2F5F9);
  place.putU8(at + cellblock::kVerticalAlign, cellblock::kAlignMiddle);
  place.putU32(at + cellblock::kMask, 0x3FFF);
  place.putI32(note.offset + itemOf(first.get(), 1, 1).offset + 16, -7);

  const Handle block = open(bytes);
  OrvCellBlock out;
  ASSERT_EQ(OrvRecords_CellBlock(block.get(), 1, 0, &out, nullptr), ORVREC_OK);
  EXPECT_EQ(out.borderWidth[1], 20);
  EXPECT_EQ(out.padding[2], -5);
  EXPECT_EQ(out.borderColor[3], 0x00112233u);
  EXPECT_EQ(out.background, 0x00F2F5F9u);
  EXPECT_EQ(out.verticalAlign, 1);
  EXPECT_EQ(out.mask, 0x3FFFu);
  EXPECT_EQ(itemOf(block.get(), 1, 1).payloadValue, -7);

  OrvRecordsError error;
  // The second item holds an integer, and asking for it as a cell block is an error of the caller,
  // not damage in the block.
  EXPECT_EQ(OrvRecords_CellBlock(block.get(), 1, 1, &out, &error), ORVREC_BAD_ARGUMENT);
  EXPECT_STREQ(error.message, "the item carries no cell block");
}

TEST(RecordBlock, NamesInEveryForm) {
  // e acute, a character outside the BMP, and an unpaired high surrogate.
  const std::u16string name = u"p.caf\u00e9\U0001F600\xD800";
  const Bytes bytes = makeBlock({makeRecord(name, {})});
  const Handle block = open(bytes);
  // The surrogate pair becomes one four-byte character and the lone surrogate U+FFFD, so the 9
  // units of the name give 14 bytes.
  EXPECT_EQ(utf8NameOf(block.get(), 0), "p.caf\xC3\xA9\xF0\x9F\x98\x80\xEF\xBF\xBD");

  // Room for the name and its zero unit, filled with 0xFFFF so that a missing terminator would be
  // seen. The length reported leaves the zero out.
  std::vector<std::uint16_t> units(name.size() + 1, 0xFFFF);
  std::size_t length = 0;
  ASSERT_EQ(OrvRecords_NameUtf16(block.get(), 0, units.data(), units.size(), &length, nullptr), ORVREC_OK);
  EXPECT_EQ(length, name.size());
  EXPECT_EQ(std::u16string(units.begin(), units.begin() + static_cast<std::ptrdiff_t>(length)), name);
  EXPECT_EQ(units.back(), 0u);

  char ansi[16];
  ASSERT_EQ(OrvRecords_NameAnsi(block.get(), 0, ansi, sizeof ansi, &length, nullptr), ORVREC_OK);
  // Only the first six bytes are compared, as the units after them have no place in this code
  // page.
  EXPECT_EQ(std::string(ansi, 6), "p.caf\xE9");  // code page 1252, as the filter converts
  EXPECT_EQ(ansi[length], '\0');

  // The zero needs its own room: a buffer of exactly the name's units is too small and is
  // left as it was.
  std::vector<std::uint16_t> tight(name.size(), 0xFFFF);
  EXPECT_EQ(OrvRecords_NameUtf16(block.get(), 0, tight.data(), tight.size(), &length, nullptr),
            ORVREC_BUFFER_TOO_SMALL);
  EXPECT_EQ(length, name.size());
  EXPECT_EQ(tight[0], 0xFFFFu);
}

TEST(RecordBlock, ArgumentsOutsideTheBlockAreRefused) {
  const Bytes bytes = sampleBlock();
  const Handle block = open(bytes);
  OrvRecord record;
  OrvItem item;
  OrvRecordsError error;
  // Indexes start at 0, so 2 is the first one past the end for both the records and the items of
  // the first record.
  EXPECT_EQ(OrvRecords_Get(block.get(), 2, &record, &error), ORVREC_BAD_ARGUMENT);
  EXPECT_STREQ(error.message, "record 2 is past the block's 2 records");
  EXPECT_EQ(OrvRecords_Item(block.get(), 0, 2, &item, &error), ORVREC_BAD_ARGUMENT);
  EXPECT_EQ(error.code, ORVREC_BAD_ARGUMENT);
  EXPECT_EQ(OrvRecords_Get(nullptr, 0, &record, &error), ORVREC_BAD_ARGUMENT);
  EXPECT_EQ(OrvRecords_Get(block.get(), 0, nullptr, &error), ORVREC_BAD_ARGUMENT);
  EXPECT_EQ(OrvRecords_NameUtf8(block.get(), 0, nullptr, 0, nullptr, &error), ORVREC_BAD_ARGUMENT);
  EXPECT_EQ(OrvRecords_Open(nullptr, 12, 0, nullptr, &error), ORVREC_BAD_ARGUMENT);
  // This function has no way to report an error, so a null block simply counts as empty.
  EXPECT_EQ(OrvRecords_Count(nullptr), 0u);
  // Closing null must do nothing, which spares callers a check after a failed open.
  OrvRecords_Close(nullptr);

  // Success clears what a failure left.
  ASSERT_EQ(OrvRecords_Get(block.get(), 0, &record, &error), ORVREC_OK);
  EXPECT_EQ(error.code, ORVREC_OK);
  EXPECT_STREQ(error.message, "");
}

TEST(RecordBlock, EmptyBlockAndRecordWithoutItemsAreWellFormed) {
  const Bytes empty = makeBlock({});
  EXPECT_EQ(OrvRecords_Check(empty.data(), empty.size(), 0, nullptr), ORVREC_OK);
  // The bytes need a name of their own: the handle reads them in place, and a temporary would be
  // gone before the next call.
  const Bytes bareBytes = makeBlock({makeRecord(u"h1", {})});
  const Handle bare = open(bareBytes);
  OrvRecord record;
  ASSERT_EQ(OrvRecords_Get(bare.get(), 0, &record, nullptr), ORVREC_OK);
  EXPECT_EQ(record.itemCount, 0u);
}

TEST(RecordBlock, TrailingBytesOnlyWhenAllowed) {
  Bytes bytes = sampleBlock();
  // Eight zero bytes follow the records while blockSize keeps its old value, so only the flag
  // decides whether the rest is accepted.
  bytes.resize(bytes.size() + 8);
  EXPECT_EQ(OrvRecords_Check(bytes.data(), bytes.size(), 0, nullptr), ORVREC_MALFORMED);
  EXPECT_EQ(OrvRecords_Check(bytes.data(), bytes.size(), ORVREC_ALLOW_TRAILING, nullptr), ORVREC_OK);
  EXPECT_EQ(OrvRecords_Count(open(bytes, ORVREC_ALLOW_TRAILING).get()), 2u);
}

TEST(RecordBlock, DetectsEachKindOfDamage) {
  using namespace recordblock;
  // Builds the first record of sampleBlock again to learn its length. If the sample changes, this
  // line has to change with it, or the damage below lands in the wrong place.
  const std::size_t secondRecord = kFirstRecord + makeRecord(u"p", {{16, 1, 7, 0}, {17, 23, 0, 17}}).size();
  struct Case {
    const char* name;
    std::function<void(Bytes&)> damage;
    const char* expected;  // a part of the problem's description
  };
  // Each case but the last makes one change to a fresh sample. A recordSize of 277 is one short of
  // 274 header bytes plus 4 for the name. The item said to be 20 bytes long is really 17 and last
  // in its record, so it overruns by 3. A single zero byte is enough inside ".note", as the upper
  // half of that unit is zero already.
  const std::vector<Case> cases = {
      {"short block", [](Bytes& b) { b.resize(11); }, "fewer than its 12-byte header"},
      {"headerSize", [](Bytes& b) { putU32(b, kHeaderSizeField, 16); }, "headerSize is 16"},
      {"blockSize too large", [](Bytes& b) { putU32(b, kBlockSize, static_cast<std::uint32_t>(b.size() + 1)); },
       "does not match"},
      {"blockSize below header", [](Bytes& b) { putU32(b, kBlockSize, 4); }, "does not match"},
      {"too many records", [](Bytes& b) { putU32(b, kRecordCount, 3); }, "record 3"},
      {"too few records", [](Bytes& b) { putU32(b, kRecordCount, 1); }, "not 12 plus the records' sizes"},
      {"recordSize below header and name", [](Bytes& b) { putU32(b, kFirstRecord, 277); }, "less than 274"},
      {"recordSize past the block", [&](Bytes& b) { putU32(b, secondRecord, 100000); }, "runs past blockSize"},
      {"odd nameLength", [](Bytes& b) { putU16(b, kFirstRecord + record::kNameLength, 3); }, "not an even count"},
      {"no room for the zero unit", [](Bytes& b) { putU16(b, kFirstRecord + record::kNameLength, 0); },
       "not an even count"},
      {"name without zero end", [](Bytes& b) { b[kFirstRecord + record::kHeaderSize + 2] = 'x'; },
       "does not end with a zero unit"},
      {"zero inside the name", [&](Bytes& b) { b[secondRecord + record::kHeaderSize] = 0; }, "zero unit before"},
      {"unknown item size", [](Bytes& b) { putU32(b, kFirstItem, 24); }, "none of 16, 17, 20, 100"},
      {"item past the record", [](Bytes& b) { putU32(b, kFirstItem + 16, 20); }, "runs past the record's end"},
      {"payload type of another size", [](Bytes& b) { putU32(b, kFirstItem + record::item::kPayloadType, 3); },
       "payloadType 3 does not fit itemSize 16"},
      {"duplicate name",
       [&](Bytes& b) {
         // Replaces the whole block. Names are compared with regard to case, so "P" is no
         // duplicate and the third record is the first to be refused. Messages count records from
         // 1.
         b = makeBlock({makeRecord(u"p", {}), makeRecord(u"P", {}), makeRecord(u"p", {{16, 1, 7, 0}})});
       },
       "record 3"},
  };
  for (const Case& c : cases) {
    Bytes bytes = sampleBlock();
    c.damage(bytes);
    OrvRecordsError error;
    ASSERT_EQ(OrvRecords_Check(bytes.data(), bytes.size(), 0, &error), ORVREC_MALFORMED) << c.name;
    EXPECT_EQ(error.code, ORVREC_MALFORMED);
    // Looks for a part of the message, so a block refused for some other reason than the intended
    // one still fails the test.
    EXPECT_NE(std::strstr(error.message, c.expected), nullptr) << c.name << ": " << error.message;
    const Bytes sample = sampleBlock();
    const Handle stale = open(sample);
    // The pointer starts out valid so that a null afterwards must come from the failed call. It is
    // only a copy; stale still owns the handle and closes it.
    OrvRecordBlock* block = stale.get();  // overwritten with null on failure
    EXPECT_EQ(OrvRecords_Open(bytes.data(), bytes.size(), 0, &block, nullptr), ORVREC_MALFORMED) << c.name;
    EXPECT_EQ(block, nullptr) << c.name;
  }
}

TEST(RecordBlock, ItemHeadCutByTheRecordEnd) {
  Bytes record = makeRecord(u"p", {});
  record.resize(record.size() + 8);  // 8 stray bytes: too few for an item head
  // The record has to claim the stray bytes. Otherwise it would seem to end before them, and the
  // block would be refused because its size does not match the records' sizes.
  putU32(record, record::kRecordSize, static_cast<std::uint32_t>(record.size()));
  const Bytes bytes = makeBlock({record});
  OrvRecordsError error;
  ASSERT_EQ(OrvRecords_Check(bytes.data(), bytes.size(), 0, &error), ORVREC_MALFORMED);
  EXPECT_NE(std::strstr(error.message, "16-byte head runs past"), nullptr) << error.message;
}

}  // namespace
}  // namespace orv
