#pragma once
// The host's DocumentBlock, as far as export reads it: a 14-byte header, tagged or headed
// sections that are stepped over without being interpreted, and the style section with the
// style table, whose StyleRecords follow one another, each `recordSize` bytes long.
//
// Every offset, count and length in the block is the host's word, never trusted: anything
// that would reach past the block's end (a section, the style table header, a record) makes
// the block malformed, FilterError BadInput, and so does a record whose `recordSize` is
// smaller than its own header and name (which also rules out a size of 0).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "hostformat/bytes.h"
#include "hostformat/filter_error.h"
#include "orvcss/orvcss.h"
#include "platform/platform.h"

namespace orv::document {

constexpr std::size_t kHeaderSize = 14;
enum HeaderOffset : std::size_t {
  kFormatVersion = 0,  // u16
  kTaggedCount = 2,    // u16
  kTaggedOffset = 4,   // u32
  kHeadedCount = 8,    // u16
  kHeadedOffset = 10,  // u32
};

// The format versions export accepts.
constexpr std::uint16_t kOldestVersion = ORV_OLDEST_DOCUMENT_VERSION;
constexpr std::uint16_t kNewestVersion = ORV_NEWEST_DOCUMENT_VERSION;

// Tagged section: a u32 tag (kind in the upper half, a count L in the lower), L + 1 16-bit
// units, a u32 data length N, N bytes.
constexpr std::uint32_t kTaggedSectionKind = 2;
// Headed section: a 36-byte head holding the data length M at offset 22, then M bytes.
constexpr std::size_t kHeadedHeadSize = 36;
constexpr std::size_t kHeadedDataLength = 22;

// Style section: 4 bytes not read, the u32 section length, then the style table header.
constexpr std::size_t kStyleSectionLength = 4;
constexpr std::size_t kStyleTableHeader = 8;
// A section this long or shorter holds no style table.
constexpr std::uint32_t kNoStyleTableLength = 48;
// Fields of the style table header, from its start (all u16).
enum TableHeaderOffset : std::size_t {
  kTableHeaderLength = 0,
  kFirstAreaLength = 28,
  kSecondAreaLength = 30,
  kStyleCount = 32,
};
constexpr std::size_t kTableHeaderFieldsEnd = 34;

struct Header {
  std::uint16_t formatVersion = 0;
  std::uint16_t taggedCount = 0;
  std::uint32_t taggedOffset = 0;
  std::uint16_t headedCount = 0;
  std::uint32_t headedOffset = 0;

  // bytes: at least the 14 header bytes.
  static Header read(ByteView bytes);
};

// The header tests of Open: Ok, BadInput, or VersionTooNew, which wins over every other fault.
FilterError checkHeader(const Header& header);

// The offset of the style section. Raises BadInput.
std::size_t findStyleSection(ByteView block, const Header& header);

// The StyleRecords of the style table in table order, each exactly `recordSize` bytes; the
// first is the one `basedOn` positions count from (position 1). Empty when the document has
// no style table or no styles. Raises BadInput.
std::vector<ByteView> walkStyleTable(ByteView block, const Header& header);

// Open: the block of an Orv_Export call, locked for as long as this object lives. The
// constructor raises BadInput (null handle, 14 bytes or fewer, lock failure, header tests) or
// VersionTooNew, leaving the block unlocked.
class DocumentBlock {
 public:
  explicit DocumentBlock(platform::MemHandle handle);
  DocumentBlock(const DocumentBlock&) = delete;
  DocumentBlock& operator=(const DocumentBlock&) = delete;

  const Header& header() const { return header_; }
  // The whole block, locked.
  ByteView bytes() const { return lock_.bytes(); }
  // Walk.
  std::vector<ByteView> styleRecords() const { return walkStyleTable(bytes(), header_); }

 private:
  class Lock {
   public:
    explicit Lock(platform::MemHandle handle);
    ~Lock();
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;
    ByteView bytes() const { return bytes_; }

   private:
    platform::MemHandle handle_;
    ByteView bytes_;
  };

  Lock lock_;
  Header header_;
};

}  // namespace orv::document
