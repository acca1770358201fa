// The record block an import delivers: its header, records in order as the block grows, how
// often it grows, the longest name, names and their duplicates.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "import_host.h"
#include "orvcss/orvcss.h"
#include "support/host_api.h"
#include "support/item_rich_rules.h"

namespace orvtest {
namespace {

constexpr std::size_t kBlockHeader = 12;

std::vector<std::uint8_t> recordsOf(const std::vector<std::uint8_t>& block) {
  const orv::recordblock::Block parsed = parseBlock(block);
  return std::vector<std::uint8_t>(block.begin() + kBlockHeader, block.begin() + parsed.blockSize);
}

TEST(ImportRecords, ThousandsOfRecordsComeInOrderAcrossTheBlocksGrowth) {
  // Light records first, then records of many items, which outgrow the block several times.
  const std::string css = manyRules(1500) + itemRichRules(1500);
  const int count = 3000;
  clearFaults();
  const ImportCall call = callImport(css);
  ASSERT_EQ(call.code, ORV_OK);
  if (faultsAvailable()) {
    EXPECT_GE(operationCount(Fault::Realloc), 3u) << "the case must grow the block several times";
  }
  const orv::recordblock::Block block = parseBlock(call.block);
  ASSERT_EQ(block.recordCount, static_cast<std::uint32_t>(count));
  EXPECT_EQ(call.block.size(), block.blockSize) << "the block is cut to the records' length";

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

TEST(ImportRecords, TheRecordBlockGrowsByAPartOfItsSizeNotPerRecord) {
  ORVTEST_REQUIRE_FAULTS();
  for (const int count : {300, 3000, 10000}) {
    SCOPED_TRACE(std::to_string(count) + " records");
    const std::string css = itemRichRules(count);
    clearFaults();
    const ImportCall call = callImport(css);
    ASSERT_EQ(call.code, ORV_OK);
    const std::size_t blockSize = parseBlock(call.block).blockSize;
    // The block is made at least as large as the records' headers and names, and each resize
    // adds a quarter, so the resizes, the final cut among them, grow with the logarithm of
    // what the items add.
    const double growth = std::log(static_cast<double>(blockSize) / (274.0 * count)) / std::log(1.25);
    EXPECT_EQ(operationCount(Fault::Alloc), 1u);
    EXPECT_GE(operationCount(Fault::Realloc), 2u);
    EXPECT_LE(operationCount(Fault::Realloc), static_cast<unsigned long>(std::ceil(growth)) + 1);
  }
}

TEST(ImportRecords, EverySelectorOfALongGroupGetsTheSameRecordWhileTheBlockGrows) {
  // The group's records after the first repeat its header and items, which outgrow the block.
  const std::string rule = itemRichRules(1);
  std::string css;
  for (int i = 0; i < 2000; ++i) css += "g" + std::to_string(i) + ", ";
  css += rule.substr(rule.find('{'));
  const ImportCall call = callImport(css);
  ASSERT_EQ(call.code, ORV_OK);
  const orv::recordblock::Block block = parseBlock(call.block);
  ASSERT_EQ(block.recordCount, 2001u);
  // The bytes of a record after its name, and its header without its size and name length.
  const auto itemBytes = [&](const orv::recordblock::Record& record) {
    const std::size_t start = record.offset + orv::record::kHeaderSize + 2 * (record.name.size() + 1);
    return std::vector<std::uint8_t>(
        call.block.begin() + static_cast<std::ptrdiff_t>(start),
        call.block.begin() + static_cast<std::ptrdiff_t>(record.offset + record.header.u32(orv::record::kRecordSize)));
  };
  const auto sharedHeader = [&](const orv::recordblock::Record& record) {
    std::vector<std::uint8_t> bytes(record.header.data() + 4, record.header.data() + orv::record::kHeaderSize);
    bytes[orv::record::kNameLength - 4] = bytes[orv::record::kNameLength - 3] = 0;
    return bytes;
  };
  const auto& first = block.records.front();
  ASSERT_GT(first.items.size(), 10u);
  for (std::size_t i = 1; i < block.records.size(); ++i) {
    ASSERT_EQ(sharedHeader(block.records[i]), sharedHeader(first)) << "record " << i;
    ASSERT_EQ(itemBytes(block.records[i]), itemBytes(first)) << "record " << i;
  }
}

TEST(ImportRecords, ARecordOfTheLongestNameIsWholeAmongOthers) {
  // The longest name a record can hold: 32766 characters and the zero unit, 65534 bytes.
  const std::string longest(32766, 'a');
  const std::string css = "p { color: red }\n" + longest + " { color: blue }\nq { color: green }";
  const ImportCall call = callImport(css);
  ASSERT_EQ(call.code, ORV_OK);
  const orv::recordblock::Block block = parseBlock(call.block);
  ASSERT_EQ(block.recordCount, 3u);
  EXPECT_EQ(block.records[1].name, std::u16string(longest.begin(), longest.end()));
  EXPECT_EQ(block.records[1].header.u16(orv::record::kNameLength), 65534);
  EXPECT_EQ(block.records[1].header.u32(orv::record::kRecordSize), 274u + 65534u);
  EXPECT_EQ(block.records[2].name, u"q");
  EXPECT_EQ(call.block.size(), block.blockSize);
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

TEST(ImportRecords, ANameAlreadyWrittenIsFoundLongAfter) {
  // s0 was written long before it comes again; P and p are two names.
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
