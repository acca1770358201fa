/*
 * Finds the style records inside a document block whose offsets and lengths come from the host.
 * DocumentBlock locks the memory, then reads and tests the header; the walk goes from there over
 * the headed or the tagged sections to the style section, past the table header and on to the
 * records. Positions are advanced by stepOver and reads in the walk are preceded by require, so a
 * length that leads outside raises BadInput. The views returned point into the locked memory and
 * must not be used after the DocumentBlock is gone.
 */
#include "hostformat/document_block.h"

#include <algorithm>
#include <limits>

#include "hostformat/style_record.h"

namespace orv::document {
namespace {

void require(ByteView block, std::size_t offset, std::size_t length) {
  if (!block.contains(offset, length)) raise(FilterError::BadInput);
}

// The position length bytes after offset, which must not lie past the block's end. Positions
// thus stay within the block and no sum of the host's lengths can overflow.
std::size_t stepOver(ByteView block, std::size_t offset, std::uint64_t length) {
  // untestable: past the end: every caller has required bytes at the offset first
  if (offset > block.size() || length > block.size() - offset) raise(FilterError::BadInput);
  // The result may equal the block's size: in a block of 100 bytes, offset 90 accepts a length of
  // 10 and refuses 11. Callers must therefore require bytes there before reading.
  return offset + static_cast<std::size_t>(length);
}

std::size_t stepOverHeadedSections(ByteView block, const Header& header) {
  std::size_t at = header.headedOffset;
  for (unsigned i = 0; i < header.headedCount; ++i) {
    require(block, at, kHeadedHeadSize);
    // Added in 64 bits, so a data length near 2^32 cannot wrap round to a short step.
    at = stepOver(block, at, kHeadedHeadSize + std::uint64_t{block.u32(at + kHeadedDataLength)});
  }
  return at;
}

std::size_t stepOverTaggedSections(ByteView block, const Header& header) {
  std::size_t at = header.taggedOffset;
  for (unsigned i = 0; i < header.taggedCount; ++i) {
    require(block, at, 4);
    const std::uint32_t tag = block.u32(at);
    if (tag >> 16 != kTaggedSectionKind) raise(FilterError::BadInput);
    // The tag's lower half is one less than the number of units: 0x00020003 means 4 units, a step
    // of 4 + 2 * 4 = 12 bytes to the data length.
    at = stepOver(block, at, 4 + 2 * (std::uint64_t{tag & 0xFFFF} + 1));
    require(block, at, 4);
    at = stepOver(block, at, 4 + std::uint64_t{block.u32(at)});
  }
  return at;
}

}  // namespace

Header Header::read(ByteView bytes) {
  Header header;
  header.formatVersion = bytes.u16(kFormatVersion);
  header.taggedCount = bytes.u16(kTaggedCount);
  header.taggedOffset = bytes.u32(kTaggedOffset);
  header.headedCount = bytes.u16(kHeadedCount);
  header.headedOffset = bytes.u32(kHeadedOffset);
  return header;
}

FilterError checkHeader(const Header& header) {
  if (header.formatVersion > kNewestVersion) return FilterError::VersionTooNew;
  // The tagged fields are tested even when headed sections will lead the walk. The headed offset
  // is left to the bounds checks of the walk.
  if (header.formatVersion < kOldestVersion || header.taggedCount == 0 || header.taggedOffset < kHeaderSize) {
    return FilterError::BadInput;
  }
  return FilterError::Ok;
}

std::size_t findStyleSection(ByteView block, const Header& header) {
  // Tagged sections are neither visited nor tested when headed sections lead the way.
  return header.headedCount != 0 ? stepOverHeadedSections(block, header) : stepOverTaggedSections(block, header);
}

std::vector<ByteView> walkStyleTable(ByteView block, const Header& header) {
  const std::size_t section = findStyleSection(block, header);
  require(block, section, kStyleTableHeader);
  // A short section is an ordinary document without styles, not a fault. The length serves this
  // test alone; the records are bounded by the block's end.
  if (block.u32(section + kStyleSectionLength) <= kNoStyleTableLength) return {};

  const std::size_t table = section + kStyleTableHeader;
  require(block, table, kTableHeaderFieldsEnd);
  const std::uint16_t count = block.u16(table + kStyleCount);
  if (count == 0) return {};

  std::size_t at = stepOver(block, table,
                            std::uint64_t{block.u16(table + kTableHeaderLength)} + block.u16(table + kFirstAreaLength) +
                                block.u16(table + kSecondAreaLength));
  std::vector<ByteView> records;
  records.reserve(count);
  for (unsigned i = 0; i < count; ++i) {
    require(block, at, record::kHeaderSize);
    const std::uint32_t size = block.u32(at + record::kRecordSize);
    if (size < record::kHeaderSize + block.u16(at + record::kNameLength)) raise(FilterError::BadInput);
    // Computed before the slice, because stepOver is what proves that the record's bytes are
    // there.
    const std::size_t next = stepOver(block, at, size);
    records.push_back(block.slice(at, size));
    at = next;
  }
  return records;
}

DocumentBlock::Lock::Lock(platform::MemHandle handle) : handle_(handle) {
  if (handle == nullptr) raise(FilterError::BadInput);
  // The host format counts in 32 bits; a larger block is read as far as that reaches.
  const std::size_t size =
      std::min<std::size_t>(platform::globalSize(handle), std::numeric_limits<std::uint32_t>::max());
  // Tested before the lock is taken: a constructor that throws gets no destructor call, so nothing
  // would unlock the block.
  if (size <= kHeaderSize) raise(FilterError::BadInput);
  void* base = platform::globalLock(handle);
  if (base == nullptr) raise(FilterError::BadInput);
  bytes_ = ByteView(base, size);
}

DocumentBlock::Lock::~Lock() { platform::globalUnlock(handle_); }

// lock_ is declared before header_ and so is built first, which the read of the header depends on.
// When the verdict raises, the finished lock_ member is destroyed and unlocks the block.
DocumentBlock::DocumentBlock(platform::MemHandle handle) : lock_(handle), header_(Header::read(lock_.bytes())) {
  const FilterError verdict = checkHeader(header_);
  if (verdict != FilterError::Ok) raise(verdict);
}

}  // namespace orv::document
