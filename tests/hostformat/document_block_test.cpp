/*
 * Builds small style-table documents in memory, moves or damages bytes at named offsets, and
 * checks what the header test, the section walk and the locking open make of them. Most walk tests
 * start from packDocument, pass the bytes through Header::read and walkStyleTable, and compare
 * copies of the resulting views with the records packed at the start. Refusals arrive as a thrown
 * RaisedCode, which raisedBy turns into a number so that a test can compare it. The open tests put
 * the same bytes into platform memory blocks instead and also watch whether a lock is left behind.
 */
#include "hostformat/document_block.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <stdexcept>

#include "hostblocks/document_writer.h"
#ifndef _WIN32
#include "platform/posix/posix_host.h"
#endif
#include "support/record_builder.h"

namespace orv::document {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The code a call raises, or -1 when it returns.
int raisedBy(const std::function<void()>& call) {
  // Just RaisedCode is caught. Another exception passes through to the caller, so a stray
  // std::out_of_range is not mistaken for a proper refusal.
  try {
    call();
  } catch (const RaisedCode& raised) {
    return raised.code;
  }
  return -1;
}

// Gives equal bytes on each call, so tests use it both as input and as the expected result. The
// third record carries 20 trailing bytes, so a walk has to step by each record's own size.
std::vector<Bytes> threeRecords() {
  return {orvtest::RecordBuilder(u"Normal").bytes(), orvtest::RecordBuilder(u"Heading 1").bytes(),
          orvtest::RecordBuilder(u"Strong", record::kCharacterStyle).trailing(Bytes(20, 7)).bytes()};
}

// Owned copies let the tests compare contents with threeRecords().
std::vector<Bytes> copies(const std::vector<ByteView>& views) {
  std::vector<Bytes> bytes;
  for (const ByteView& view : views) bytes.emplace_back(view.data(), view.data() + view.size());
  return bytes;
}

// The views point into document, which must outlive them.
std::vector<ByteView> walk(const Bytes& document) {
  const ByteView block(document.data(), document.size());
  return walkStyleTable(block, Header::read(block));
}

// A header passes with a version from 900 to 1800, at least one tagged section and a tagged offset
// of 14 or more. The rows sit on both sides of each limit. A version above 1800 decides the result
// even when count and offset are bad too.
TEST(DocumentHeader, TestsOfOpenWithVersionTooNewWinning) {
  struct Row {
    std::uint16_t version, taggedCount;
    std::uint32_t taggedOffset;
    FilterError expected;
  };
  const Row rows[] = {
      {900, 1, 14, FilterError::Ok},
      {1800, 3, 100, FilterError::Ok},
      {899, 1, 14, FilterError::BadInput},
      {0, 1, 14, FilterError::BadInput},
      {900, 0, 14, FilterError::BadInput},
      {900, 1, 13, FilterError::BadInput},
      {1801, 1, 14, FilterError::VersionTooNew},
      {1801, 0, 14, FilterError::VersionTooNew},
      {1801, 0, 0, FilterError::VersionTooNew},
      {65535, 1, 14, FilterError::VersionTooNew},
  };
  for (const Row& row : rows) {
    Header header;
    header.formatVersion = row.version;
    header.taggedCount = row.taggedCount;
    header.taggedOffset = row.taggedOffset;
    EXPECT_EQ(checkHeader(header), row.expected)
        << "version " << row.version << ", count " << row.taggedCount << ", offset " << row.taggedOffset;
  }
}

// Open and its lock, on blocks of the POSIX platform.
class DocumentOpen : public ::testing::Test {
 protected:
  // Runs after the test body has returned, so a DocumentBlock local to the test has ended before
  // its block is freed.
  void TearDown() override {
    for (platform::MemHandle block : blocks_) platform::globalFree(block);
  }
  // The fixture keeps ownership of the handle. The lock taken for copying is given back, so a test
  // starts with an unlocked block and isLocked reports just what the open did.
  platform::MemHandle blockWith(const Bytes& bytes) {
    platform::MemHandle block = platform::globalAlloc(bytes.size());
    std::memcpy(platform::globalLock(block), bytes.data(), bytes.size());
    platform::globalUnlock(block);
    blocks_.push_back(block);
    return block;
  }
  // Finds out by trying an unlock. If that succeeds, it has taken away a lock that belongs to
  // someone else, so the block is locked again before returning.
  static bool isLocked(platform::MemHandle block) {
    if (!platform::globalUnlock(block)) return false;
    platform::globalLock(block);
    return true;
  }

 private:
  std::vector<platform::MemHandle> blocks_;
};

TEST_F(DocumentOpen, LocksForItsLifetime) {
  // The inner scope ends the DocumentBlock, so the check after it sees the block as the destructor
  // left it.
  platform::MemHandle block = blockWith(packDocument(threeRecords()));
  {
    DocumentBlock document(block);
    EXPECT_TRUE(isLocked(block));
    EXPECT_EQ(document.header().formatVersion, kNewestVersion);
    EXPECT_EQ(copies(document.styleRecords()), threeRecords());
  }
  EXPECT_FALSE(isLocked(block));
}

TEST_F(DocumentOpen, RefusesAndLeavesTheBlockUnlocked) {
  Bytes valid = packDocument(threeRecords());
  const Bytes header14(valid.begin(), valid.begin() + 14);
  // One byte past the header is enough to open, although the sections are cut off: opening raises
  // nothing for them.
  const Bytes header15(valid.begin(), valid.begin() + 15);
  Bytes tooNew = valid;
  tooNew[0] = 0x09;  // 1801 = 0x0709
  tooNew[1] = 0x07;
  tooNew[2] = tooNew[3] = 0;  // and no tagged section

  EXPECT_EQ(raisedBy([] { DocumentBlock document(nullptr); }), 1);
  platform::MemHandle small = blockWith(header14);
  EXPECT_EQ(raisedBy([&] { DocumentBlock document(small); }), 1) << "14 bytes are too few";
  platform::MemHandle fifteen = blockWith(header15);
  EXPECT_EQ(raisedBy([&] { DocumentBlock document(fifteen); }), -1) << "15 bytes with a valid header open";
  platform::MemHandle newer = blockWith(tooNew);
  // The zero section count alone would be bad input, code 1. Code 10 shows that the version is
  // judged first.
  EXPECT_EQ(raisedBy([&] { DocumentBlock document(newer); }), 10);
  EXPECT_FALSE(isLocked(newer));

#ifndef _WIN32
  // The block must be filled before the fault is set, because blockWith takes a lock itself.
  platform::MemHandle lockable = blockWith(valid);
  platform::posix::injectFault(platform::posix::Fault::Lock, 1, false);
  EXPECT_EQ(raisedBy([&] { DocumentBlock document(lockable); }), 1) << "a lock failure";
#endif
}

TEST(DocumentWalk, PackedRecordsComeBackInTableOrder) {
  const Bytes document = packDocument(threeRecords());
  EXPECT_EQ(copies(walk(document)), threeRecords());
  const Bytes empty = packDocument(std::vector<Bytes>{});
  EXPECT_TRUE(walk(empty).empty());
  // The style count is a 16-bit field, so 65535 is the largest it can hold and 65536 records are
  // one too many.
  EXPECT_THROW(packDocument(std::vector<Bytes>(65536, threeRecords()[0])), std::length_error);
}

// A document with headed sections of data lengths 0 and 10 before the style table, and a
// tagged section that would be refused if it were visited.
Bytes withHeadedSections(const Bytes& packed) {
  constexpr std::size_t kFirstHeaded = 40;
  const ByteView source(packed.data(), packed.size());
  // A headed section takes 36 bytes plus its data: 36 + 0, then 36 + 10 = 46. The style section
  // therefore starts at 40 + 36 + 46 = 122.
  const std::size_t styleSection = kFirstHeaded + 36 + 46;
  Bytes document(styleSection + packed.size() - packed::kStyleSection);
  const MutableByteView bytes(document.data(), document.size());
  // The packed header goes in first, since the next two writes replace its headed count and
  // offset.
  bytes.copyFrom(0, packed.data(), kHeaderSize);
  bytes.putU16(kHeadedCount, 2);
  bytes.putU32(kHeadedOffset, kFirstHeaded);
  bytes.putU32(packed::kTaggedSection, 3u << 16);
  bytes.putU32(kFirstHeaded + kHeadedDataLength, 0);
  bytes.putU32(kFirstHeaded + 36 + kHeadedDataLength, 10);
  bytes.copyFrom(styleSection, source.data() + packed::kStyleSection, packed.size() - packed::kStyleSection);
  return document;
}

TEST(DocumentWalk, HeadedSectionsLeadTheWayWhenPresent) {
  const Bytes document = withHeadedSections(packDocument(threeRecords()));
  const ByteView block(document.data(), document.size());
  EXPECT_EQ(findStyleSection(block, Header::read(block)), 40u + 36 + 46);
  EXPECT_EQ(copies(walk(document)), threeRecords());
}

TEST(DocumentWalk, TaggedSectionsAreSteppedByTheirCountAndLength) {
  Bytes document = packDocument(threeRecords());
  const MutableByteView bytes(document.data(), document.size());
  // The packed section (L = 0, N = 0) becomes L = 4 and N = 3: 18 + 3 bytes, 11 more.
  Bytes longer(document.begin(), document.begin() + packed::kTaggedSection);
  // The tag reads 0x00020004, with L = 4 in its lower half. Each unit of L takes two bytes, so N
  // stands at 6 + 2 * 4 = 14, and the section ends at 14 + 4 + 3 = 21.
  const Bytes section = {4, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 9, 9, 9};
  longer.insert(longer.end(), section.begin(), section.end());
  longer.insert(longer.end(), document.begin() + packed::kStyleSection, document.end());
  const ByteView block(longer.data(), longer.size());
  EXPECT_EQ(findStyleSection(block, Header::read(block)), packed::kTaggedSection + 21);
  EXPECT_EQ(copies(walk(longer)), threeRecords());

  // The document itself was not changed or resized above, so this view of it still holds.
  bytes.putU32(packed::kTaggedSection, 3u << 16);
  EXPECT_EQ(raisedBy([&] { walk(document); }), 1) << "a tag whose upper half is 3";
}

TEST(DocumentWalk, NoStyleTableIsNoError) {
  Bytes document = packDocument(threeRecords());
  const MutableByteView bytes(document.data(), document.size());
  bytes.putU32(packed::kStyleSection + kStyleSectionLength, 48);
  EXPECT_TRUE(walk(document).empty()) << "section length 48";
  // The length decides here whether there is a table, not where it ends: the three records take
  // far more than 49 bytes and still come back.
  bytes.putU32(packed::kStyleSection + kStyleSectionLength, 49);
  EXPECT_EQ(walk(document).size(), 3u);
  // The section length is still 49, so the empty result comes from the count alone.
  bytes.putU16(packed::kTableHeader + kStyleCount, 0);
  EXPECT_TRUE(walk(document).empty()) << "style count 0";
}

TEST(DocumentWalk, AreasAfterTheTableHeaderAreSkipped) {
  const Bytes packed = packDocument(threeRecords());
  Bytes document(packed.begin(), packed.begin() + packed::kFirstRecord);
  document.insert(document.end(), 6 + 5 + 3, 0xEE);  // a longer table header, then two areas
  document.insert(document.end(), packed.begin() + packed::kFirstRecord, packed.end());
  // The view is made after the inserts, which may move the vector's storage.
  const MutableByteView bytes(document.data(), document.size());
  // The three lengths add up to the 14 filler bytes. A walk that left one out would read 0xEE
  // filler as the start of a record.
  bytes.putU16(packed::kTableHeader + kTableHeaderLength, packed::kTableHeaderSize + 6);
  bytes.putU16(packed::kTableHeader + kFirstAreaLength, 5);
  bytes.putU16(packed::kTableHeader + kSecondAreaLength, 3);
  EXPECT_EQ(copies(walk(document)), threeRecords());
}

TEST(DocumentWalk, EveryPartReachingPastTheBlockIsBadInput) {
  const Bytes valid = packDocument(threeRecords());
  const std::size_t second = packed::kFirstRecord + threeRecords()[0].size();
  struct Row {
    const char* what;
    std::function<void(Bytes&)> spoil;
  };
  // Both helpers make a new view on each call, so they fit whatever size the document has by then.
  const auto putU32 = [](Bytes& d, std::size_t at, std::uint32_t v) {
    MutableByteView(d.data(), d.size()).putU32(at, v);
  };
  const auto putU16 = [](Bytes& d, std::size_t at, std::uint16_t v) {
    MutableByteView(d.data(), d.size()).putU16(at, v);
  };
  // Values near 0xFFFFFFFF would also wrap if added in 32 bits. In 0x2FFFF the upper half stays 2,
  // so only the unit count of 65535 is wrong. "Heading 1" with its zero unit takes 20 bytes, which
  // makes 274 + 19 one byte too small. A recordSize of 0 would keep a walk on the same record.
  const Row rows[] = {
      {"first tagged section past the end", [&](Bytes& d) { putU32(d, kTaggedOffset, 0xFFFFFFF0); }},
      {"more tagged sections than present", [&](Bytes& d) { putU16(d, kTaggedCount, 9); }},
      {"tagged unit count past the end", [&](Bytes& d) { putU32(d, packed::kTaggedSection, 0x2FFFF); }},
      {"tagged data length past the end", [&](Bytes& d) { putU32(d, packed::kTaggedSection + 6, 0xFFFFFFFF); }},
      {"headed sections past the end",
       [&](Bytes& d) {
         putU16(d, kHeadedCount, 1);
         putU32(d, kHeadedOffset, 0xFFFFFFFF);
       }},
      {"headed data length past the end",
       [&](Bytes& d) {
         putU16(d, kHeadedCount, 1);
         putU32(d, kHeadedOffset, 14);
         putU32(d, 14 + kHeadedDataLength, 0xFFFFFFFF);
       }},
      {"style table header cut off", [&](Bytes& d) { d.resize(packed::kTableHeader + 20); }},
      {"areas past the end", [&](Bytes& d) { putU16(d, packed::kTableHeader + kFirstAreaLength, 0xFFFF); }},
      {"more styles than records", [&](Bytes& d) { putU16(d, packed::kTableHeader + kStyleCount, 4); }},
      {"last record cut off", [&](Bytes& d) { d.pop_back(); }},
      {"record header cut off", [&](Bytes& d) { d.resize(second + 100); }},
      {"recordSize 0", [&](Bytes& d) { putU32(d, second, 0); }},
      {"recordSize below header and name", [&](Bytes& d) { putU32(d, second, 274 + 19); }},
      {"recordSize past the end", [&](Bytes& d) { putU32(d, second, 0xFFFFFFFF); }},
  };
  for (const Row& row : rows) {
    // Each row spoils a fresh copy, so damage does not add up.
    Bytes document = valid;
    row.spoil(document);
    int code = -1;
    try {
      // An exception other than RaisedCode is reported with the row's name and the loop goes on.
      // The code then stays -1, so the check below fails as well.
      code = raisedBy([&] { walk(document); });
    } catch (const std::exception& other) {
      ADD_FAILURE() << row.what << ": " << other.what();
    }
    EXPECT_EQ(code, 1) << row.what;
  }
}

}  // namespace
}  // namespace orv::document
