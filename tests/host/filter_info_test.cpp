/*
 * Checks the record that describes the filter to a host. The caller declares in the first field
 * how many bytes it has room for, and the call fills at most that many and never more than 56. The
 * tests fill a larger buffer with a marker, make the call and compare the bytes inside the record
 * with a reference and those behind it with the marker. The same reference is used to check the
 * struct of the public header, so both views of the record have to agree.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "orvcss/orvcss.h"
#include "support/host_api.h"

namespace {

constexpr std::uint8_t kUntouched = 0xAB;

// A 64-byte buffer filled with a marker, its first field declaring `declared` bytes.
std::array<std::uint8_t, 64> bufferDeclaring(std::uint32_t declared) {
  std::array<std::uint8_t, 64> buffer;
  buffer.fill(kUntouched);
  std::memcpy(buffer.data(), &declared, 4);
  return buffer;
}

std::uint32_t u32At(const std::array<std::uint8_t, 64>& buffer, std::size_t offset) {
  std::uint32_t value;
  std::memcpy(&value, buffer.data() + offset, 4);
  return value;
}

// The full record: infoSize, 900, 1800, 1, six zero bytes, 47, 32 zero bytes.
std::array<std::uint8_t, 56> fullRecord() {
  std::array<std::uint8_t, 56> record{};
  const std::uint32_t fields[] = {56, 900, 1800, 1};
  std::memcpy(record.data(), fields, sizeof fields);
  record[22] = 47;
  return record;
}

TEST(GetFilterInfo, WritesMinOfDeclaredSizeAnd56Bytes) {
  struct Row {
    std::uint32_t declared;
    std::size_t filled;  // 0: nothing written
  };
  // Fewer than 4 bytes cannot hold even the size field, so nothing is written. With 5, one byte of
  // the oldest version follows the size. From 57 on the record's own length is the limit; the
  // largest value shows that the declared size is not trusted beyond it.
  const Row rows[] = {{0, 0},   {1, 0},   {2, 0},   {3, 0},   {4, 4},     {5, 5},
                      {24, 24}, {55, 55}, {56, 56}, {57, 56}, {1000, 56}, {0xFFFFFFFF, 56}};
  const auto expected = fullRecord();
  for (const Row& row : rows) {
    auto buffer = bufferDeclaring(row.declared);
    GetFilterInfo(buffer.data());
    if (row.filled == 0) {
      EXPECT_EQ(u32At(buffer, 0), row.declared) << "declared " << row.declared << ": nothing may be written";
      for (std::size_t i = 4; i < buffer.size(); ++i) ASSERT_EQ(buffer[i], kUntouched) << "declared " << row.declared;
      continue;
    }
    // The size field is rewritten with the number of bytes filled, so 57 comes back as 56. The
    // reference always holds 56 there, which is why the comparison below starts at byte 4.
    EXPECT_EQ(u32At(buffer, 0), row.filled) << "declared " << row.declared;
    for (std::size_t i = 4; i < row.filled; ++i) {
      ASSERT_EQ(buffer[i], expected[i]) << "declared " << row.declared << ", byte " << i;
    }
    for (std::size_t i = row.filled; i < buffer.size(); ++i) {
      ASSERT_EQ(buffer[i], kUntouched) << "declared " << row.declared << ": byte " << i << " is past the record";
    }
  }
}

TEST(GetFilterInfo, TwentyFourBytesEndWithTheFormatCode) {
  // The format code lies in bytes 22 and 23, so 24 is the smallest size that holds it whole.
  auto buffer = bufferDeclaring(24);
  GetFilterInfo(buffer.data());
  EXPECT_EQ(buffer[22], 47);
  EXPECT_EQ(buffer[23], 0);
}

TEST(GetFilterInfo, NullAndUnusablePointersAreLeftAlone) {
  GetFilterInfo(nullptr);
  // A read-only record declaring 56 bytes: readable, not writable.
  orvtest::ProtectedPages pages({56, 0, 0, 0});
  GetFilterInfo(pages.inaccessible());
  GetFilterInfo(pages.readOnly());
  // A write would have put the low byte of 900, which is 132, at this place.
  EXPECT_EQ(static_cast<const std::uint8_t*>(pages.readOnly())[4], 0);
}

// A host fills the header's struct as the record itself: its fields lie at the record's offsets.
TEST(GetFilterInfo, FillsTheHeadersStruct) {
  static_assert(sizeof(OrvFilterInfo) == 56);
  static_assert(offsetof(OrvFilterInfo, oldestVersion) == 4 && offsetof(OrvFilterInfo, newestVersion) == 8);
  static_assert(offsetof(OrvFilterInfo, infoFlags) == 12 && offsetof(OrvFilterInfo, infoFormatCode) == 22);
  OrvFilterInfo info;
  // Marked first, so that a byte the call leaves out, padding included, shows up in the comparison
  // with the full record.
  std::memset(&info, kUntouched, sizeof info);
  info.infoSize = sizeof info;
  GetFilterInfo(&info);
  EXPECT_EQ(info.infoSize, 56u);
  EXPECT_EQ(info.oldestVersion, static_cast<unsigned>(ORV_OLDEST_DOCUMENT_VERSION));
  EXPECT_EQ(info.newestVersion, static_cast<unsigned>(ORV_NEWEST_DOCUMENT_VERSION));
  EXPECT_EQ(info.infoFlags, 1u);
  EXPECT_EQ(info.infoFormatCode, 47);
  std::array<std::uint8_t, 56> bytes;
  std::memcpy(bytes.data(), &info, sizeof info);
  EXPECT_EQ(bytes, fullRecord());
}

}  // namespace
