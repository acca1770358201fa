// The record block an import delivers: its header, records in order across the flushes of
// the record buffer, a record larger than the buffer, names and their duplicates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "import_host.h"
#include "orvcss/orvcss.h"
#include "support/host_api.h"

namespace orvtest {
namespace {

constexpr std::size_t kBlockHeader = 12;

std::vector<std::uint8_t> recordsOf(const std::vector<std::uint8_t>& block) {
  const orv::recordblock::Block parsed = parseBlock(block);
  return std::vector<std::uint8_t>(block.begin() + kBlockHeader, block.begin() + parsed.blockSize);
}

TEST(ImportRecords, ThousandsOfRecordsCrossSeveralFlushesInOrder) {
  const int count = 3000;
  const std::string css = manyRules(count);
  const ImportCall call = callImport(css);
  ASSERT_EQ(call.code, ORV_OK);
  const orv::recordblock::Block block = parseBlock(call.block);
  ASSERT_EQ(block.recordCount, static_cast<std::uint32_t>(count));
  EXPECT_GT(block.blockSize, 4 * 64000u) << "the case must cross several flushes";

  // Each rule imported alone gives its record; together they give the same bytes in order.
  std::vector<std::uint8_t> expected;
  std::size_t start = 0;
  for (int i = 0; i < count; ++i) {
    const std::size_t end = css.find('\n', start) + 1;
    const ImportCall alone = callImport(css.substr(start, end - start));
    ASSERT_EQ(alone.code, ORV_OK);
    const std::vector<std::uint8_t> record = recordsOf(alone.block);
    expected.insert(expected.end(), record.begin(), record.end());
    start = end;
  }
  EXPECT_EQ(recordsOf(call.block), expected);
}

TEST(ImportRecords, TheRecordBlockGrowsOncePerFlushNotPerRecord) {
  ORVTEST_REQUIRE_FAULTS();
  const std::string css = manyRules(3000);
  clearFaults();
  const ImportCall call = callImport(css);
  ASSERT_EQ(call.code, ORV_OK);
  const std::size_t blockSize = parseBlock(call.block).blockSize;
  // Every flush but the final one moves at least the buffer less one record.
  const unsigned long resizes = operationCount(Fault::Alloc) + operationCount(Fault::Realloc);
  EXPECT_GE(resizes, blockSize / 64000);
  EXPECT_LE(resizes, blockSize / (64000 - 400) + 1);
  EXPECT_EQ(operationCount(Fault::Alloc), 1u);
}

TEST(ImportRecords, ARecordLargerThanTheBufferGrowsItToExactlyItsSize) {
  // The longest name a record can hold: 32766 characters and the zero unit, 65534 bytes.
  const std::string longest(32766, 'a');
  const std::string css = "p { color: red }\n" + longest + " { color: blue }\nq { color: green }";
  clearFaults();
  const ImportCall call = callImport(css);
  ASSERT_EQ(call.code, ORV_OK);
  const orv::recordblock::Block block = parseBlock(call.block);
  ASSERT_EQ(block.recordCount, 3u);
  EXPECT_EQ(block.records[1].name, std::u16string(longest.begin(), longest.end()));
  EXPECT_EQ(block.records[1].header.u16(orv::record::kNameLength), 65534);
  EXPECT_EQ(block.records[1].header.u32(orv::record::kRecordSize), 274u + 65534u);
  if (!faultsAvailable()) return;
  // p is moved out before the long record grows the buffer; a buffer grown to exactly the
  // long record cannot take q, so the long record is moved out then, and q at the end.
  EXPECT_EQ(operationCount(Fault::Alloc), 1u);
  EXPECT_EQ(operationCount(Fault::Realloc), 2u);
}

TEST(ImportRecords, ANameTooLongForARecordGivesNoRecord) {
  const std::string tooLong(32767, 'b');
  const ImportCall call = callImport(tooLong + ", ok { color: red } " + tooLong + " { color: blue }");
  ASSERT_EQ(call.code, ORV_OK);
  const orv::recordblock::Block block = parseBlock(call.block);
  ASSERT_EQ(block.recordCount, 1u);
  EXPECT_EQ(block.records[0].name, u"ok");
}

TEST(ImportRecords, ASheetWhoseRulesHaveNoSelectorsGivesTheHeaderAlone) {
  const ImportCall call = callImport(std::string(",,{ color: red }"));
  ASSERT_EQ(call.code, ORV_OK);
  ASSERT_GE(call.block.size(), kBlockHeader);
  const orv::ByteView header(call.block.data(), kBlockHeader);
  EXPECT_EQ(header.u32(0), 12u);
  EXPECT_EQ(header.u32(4), 12u);
  EXPECT_EQ(header.u32(8), 0u);
}

TEST(ImportRecords, ANameAlreadyWrittenIsFoundAlsoAfterItWasFlushed) {
  // s0 lies in the record block long before it comes again; P and p are two names.
  const std::string css = manyRules(2000) + "s0 { font-weight: bold }\nP { color: red }\np { color: red }";
  const ImportCall call = callImport(css);
  ASSERT_EQ(call.code, ORV_OK);
  const orv::recordblock::Block block = parseBlock(call.block);
  ASSERT_EQ(block.recordCount, 2002u);
  EXPECT_EQ(block.records[2000].name, u"P");
  EXPECT_EQ(block.records[2001].name, u"p");
  // The first record of a name carries everything declared for it.
  EXPECT_EQ(block.records[0].header.i16(orv::record::kFontWeight), 700);
}

}  // namespace
}  // namespace orvtest
