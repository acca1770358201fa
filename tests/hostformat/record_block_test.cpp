/*
 * Assembles record blocks from names and item descriptions, then checks that parse and findProblem
 * agree about them. Records are built first and joined into a block, and the size fields are
 * filled in once the lengths are known. A well-formed block yields its records and items from
 * parse and no problem from findProblem. For the damaged samples, findProblem must describe the
 * fault and, where the test also calls parse, parse must throw std::invalid_argument.
 */
#include "hostformat/record_block.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "hostformat/cell_block.h"

namespace orv::recordblock {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Views the vector afresh on each call, so it stays right after the vector has grown.
void putU16(Bytes& bytes, std::size_t offset, std::uint16_t value) {
  MutableByteView(bytes.data(), bytes.size()).putU16(offset, value);
}
void putU32(Bytes& bytes, std::size_t offset, std::uint32_t value) {
  MutableByteView(bytes.data(), bytes.size()).putU32(offset, value);
}

// The size counts the whole item with its 16-byte head, so 16 means no payload, 17 one byte, 20
// four bytes and 100 a cell block of 84.
struct ItemSpec {
  std::uint32_t size, kind, value, payloadType;
};

// Header bytes that are not set below stay zero. Each spec.size must be at least 16, or the four
// head fields would not fit. The name length counts bytes and includes the zero unit: 4 for "p",
// 12 for ".note".
Bytes makeRecord(const std::u16string& name, const std::vector<ItemSpec>& items) {
  Bytes bytes(record::kHeaderSize);
  for (char16_t unit : name + u'\0') {
    bytes.push_back(static_cast<std::uint8_t>(unit));
    bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
  }
  for (const ItemSpec& spec : items) {
    // The offset is taken before the resize, which adds the item with a zero-filled payload.
    const std::size_t at = bytes.size();
    bytes.resize(at + spec.size);
    putU32(bytes, at + record::item::kItemSize, spec.size);
    putU32(bytes, at + record::item::kItemKind, spec.kind);
    putU32(bytes, at + record::item::kItemValue, spec.value);
    putU32(bytes, at + record::item::kPayloadType, spec.payloadType);
  }
  // The record's size is known only after the name and items have been appended.
  putU32(bytes, record::kRecordSize, static_cast<std::uint32_t>(bytes.size()));
  putU16(bytes, record::kStyleKind, record::kParagraphStyle);
  putU16(bytes, record::kNameLength, static_cast<std::uint16_t>(2 * (name.size() + 1)));
  return bytes;
}

Bytes makeBlock(const std::vector<Bytes>& records) {
  Bytes block(kHeaderSize);
  for (const Bytes& r : records) block.insert(block.end(), r.begin(), r.end());
  // The block's size covers the header too, so a block without records has size 12.
  putU32(block, kBlockSize, static_cast<std::uint32_t>(block.size()));
  putU32(block, kHeaderSizeField, kHeaderSize);
  putU32(block, kRecordCount, static_cast<std::uint32_t>(records.size()));
  return block;
}

// Two records: "p" with a display item and an opacity byte, ".note" with a cell block and
// a z-index integer.
Bytes sampleBlock() {
  return makeBlock(
      {makeRecord(u"p", {{16, 1, 7, 0}, {17, 23, 0, 17}}), makeRecord(u".note", {{100, 1, 19, 0}, {20, 22, 0, 3}})});
}

constexpr std::size_t kFirstRecord = kHeaderSize;
constexpr std::size_t kFirstItem = kFirstRecord + record::kHeaderSize + 4;  // after the name "p"

TEST(RecordBlock, ParsesHeaderNamesAndItems) {
  Bytes bytes = sampleBlock();
  // Skips the first item, 16 bytes without a payload, and then the 16-byte head of the second.
  bytes[kFirstItem + 16 + 16] = 128;  // the opacity byte
  const Block block = parse(ByteView(bytes.data(), bytes.size()));
  EXPECT_EQ(block.blockSize, bytes.size());
  EXPECT_EQ(block.headerSize, 12u);
  ASSERT_EQ(block.records.size(), 2u);

  const Record& p = block.records[0];
  EXPECT_EQ(p.offset, 12u);
  EXPECT_EQ(p.name, u"p");
  EXPECT_EQ(p.header.u16(record::kStyleKind), record::kParagraphStyle);
  ASSERT_EQ(p.items.size(), 2u);
  // Item offsets count from the start of the record, while record offsets count from the start of
  // the block.
  EXPECT_EQ(p.items[0].offset, record::kHeaderSize + 4);
  EXPECT_EQ(p.items[0].value, 7u);
  EXPECT_EQ(p.items[0].payload.size(), 0u);
  EXPECT_EQ(p.items[1].kind, 23u);
  ASSERT_EQ(p.items[1].payload.size(), 1u);
  EXPECT_EQ(p.items[1].payload.u8(0), 128);

  const Record& note = block.records[1];
  // Records follow one another without a gap. The first takes 274 + 4 + 16 + 17 = 311 bytes, so
  // the second starts at 323.
  EXPECT_EQ(note.offset, 12u + p.header.u32(record::kRecordSize));
  EXPECT_EQ(note.name, u".note");
  ASSERT_EQ(note.items.size(), 2u);
  EXPECT_EQ(note.items[0].payload.size(), cellblock::kSize);
  EXPECT_EQ(note.items[1].payload.size(), 4u);
}

TEST(RecordBlock, EmptyBlockAndRecordWithoutItemsAreWellFormed) {
  const Bytes empty = makeBlock({});
  EXPECT_EQ(findProblem(ByteView(empty.data(), empty.size())), std::nullopt);
  const Bytes bare = makeBlock({makeRecord(u"h1", {})});
  const Block block = parse(ByteView(bare.data(), bare.size()));
  ASSERT_EQ(block.records.size(), 1u);
  EXPECT_TRUE(block.records[0].items.empty());
}

TEST(RecordBlock, TrailingBytesOnlyWithAtMost) {
  Bytes bytes = sampleBlock();
  // The added bytes lie outside the block's stored size, which still has its old value.
  bytes.resize(bytes.size() + 8);
  const ByteView view(bytes.data(), bytes.size());
  EXPECT_NE(findProblem(view, Extent::Exact), std::nullopt);
  EXPECT_EQ(findProblem(view, Extent::AtMost), std::nullopt);
  EXPECT_EQ(parse(view, Extent::AtMost).records.size(), 2u);
}

TEST(RecordBlock, DetectsEachKindOfDamage) {
  // The item list must match the first record of sampleBlock, or the cases below would damage the
  // wrong bytes.
  const std::size_t secondRecord = kFirstRecord + makeRecord(u"p", {{16, 1, 7, 0}, {17, 23, 0, 17}}).size();
  struct Case {
    const char* name;
    std::function<void(Bytes&)> damage;
    const char* expected;  // a part of the problem's description
  };
  // Each damage is meant to trip one particular check. A recordSize of 277 is one less than the
  // 274 + 4 bytes that header and name need. The last item of the first record has 17 bytes, so
  // calling it 20, itself a valid size, takes it 3 bytes past the record. Payload type 3 goes with
  // a 4-byte payload, which an item of size 16 lacks.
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
         // Names are compared with case, so "P" is accepted after "p" and the problem is reported
         // for record 3, counted from 1.
         b = makeBlock({makeRecord(u"p", {}), makeRecord(u"P", {}), makeRecord(u"p", {{16, 1, 7, 0}})});
       },
       "record 3"},
  };
  for (const Case& c : cases) {
    Bytes bytes = sampleBlock();
    c.damage(bytes);
    const auto problem = findProblem(ByteView(bytes.data(), bytes.size()));
    // Stops the test here if nothing was found, since the next line reads the description.
    ASSERT_TRUE(problem.has_value()) << c.name;
    // Matching part of the text shows that the intended check found the damage, not some other
    // one.
    EXPECT_NE(problem->find(c.expected), std::string::npos) << c.name << ": " << *problem;
    EXPECT_THROW(parse(ByteView(bytes.data(), bytes.size())), std::invalid_argument) << c.name;
  }
}

TEST(RecordBlock, ItemHeadCutByTheRecordEnd) {
  Bytes record = makeRecord(u"p", {});
  record.resize(record.size() + 8);  // 8 stray bytes: too few for an item head
  // The size must take in the stray bytes, 278 + 8 = 286, so that they are read as an item.
  // Otherwise they would lie between the record's end and the block's. The local variable does not
  // hide the namespace here, because a name before :: is not looked up among variables.
  putU32(record, record::kRecordSize, static_cast<std::uint32_t>(record.size()));
  const Bytes bytes = makeBlock({record});
  const auto problem = findProblem(ByteView(bytes.data(), bytes.size()));
  ASSERT_TRUE(problem.has_value());
  EXPECT_NE(problem->find("16-byte head runs past"), std::string::npos) << *problem;
}

}  // namespace
}  // namespace orv::recordblock
