// The C functions of orvcss/records.h. No exception leaves them: each becomes a status code
// and a message.
#include <algorithm>
#include <cstring>
#include <exception>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "hostblocks/block_index.h"
#include "hostblocks/pack_document.h"
#include "hostformat/cell_block.h"
#include "hostformat/style_record.h"
#include "orvcss/records.h"
#include "platform/platform.h"

// Gives C callers a handle on a block of records, lets them read records, items, cell blocks and
// names by index, and packs records into a document. Open walks the bytes once and keeps an index
// of offsets; later calls look an entry up there and read its fields from the same bytes. The
// handle holds a view, not a copy, so the caller's bytes must stay in place and unchanged until
// Close. Calls that can fail run their body in guarded, where helpers end the call by throwing;
// Close, Count and BlockSize go without it.
struct OrvRecordBlock {
  orv::ByteView bytes;
  orv::hostblocks::BlockIndex index;
};

namespace {

using orv::ByteView;
using orv::MutableByteView;
namespace rec = orv::record;
namespace cells = orv::cellblock;

// The status travels as an exception from wherever it arises to the C boundary.
struct Status {
  int code;
  std::string message;
};

// Unwinds to guarded from any depth, so helpers need no error return of their own. Code after a
// failed test can rely on the condition it tested.
[[noreturn]] void fail(int code, std::string message) { throw Status{code, std::move(message)}; }

// Returns the code it was given so that guarded can store and return it in one step. A null error
// is allowed: the caller then gets the code alone.
int report(OrvRecordsError* error, int code, std::string_view message) {
  if (error) {
    error->code = code;
    // A message longer than the fixed array is cut, with one element kept back for the zero.
    const std::size_t length = std::min(message.size(), sizeof error->message - 1);
    // Success passes an empty view whose data pointer is null, and memcpy must not be given a null
    // pointer even for no bytes.
    if (length != 0) std::memcpy(error->message, message.data(), length);
    error->message[length] = '\0';
  }
  return code;
}

// The order of the handlers matters: bad_alloc and length_error derive from std::exception, so its
// handler must follow theirs or they would lose their own codes. Status has no such base and needs
// its own handler. Success is reported too, which clears what an earlier call left in the error.
template <typename Body>
int guarded(OrvRecordsError* error, Body body) {
  try {
    body();
    return report(error, ORVREC_OK, {});
  } catch (const Status& status) {
    return report(error, status.code, status.message);
  } catch (const std::bad_alloc&) {
    // The report copies a literal into the caller's array, so it needs no heap memory at the
    // moment when there is none.
    return report(error, ORVREC_NO_MEMORY, "out of memory");
  } catch (const std::length_error& e) {
    // Thrown by writeDocument for an oversized record, and by standard containers asked to grow
    // past their limit.
    return report(error, ORVREC_TOO_LARGE, e.what());
  } catch (const std::exception& e) {
    return report(error, ORVREC_FAILED, e.what());
  } catch (...) {
    return report(error, ORVREC_FAILED, "an unknown failure");
  }
}

// Takes a plain C string so that a test that holds builds no std::string.
void require(bool holds, const char* what) {
  if (!holds) fail(ORVREC_BAD_ARGUMENT, what);
}

// A null pointer is accepted with size 0 and becomes an empty view; with any other size it is a
// bad argument.
ByteView viewOf(const void* bytes, std::size_t size) {
  require(bytes != nullptr || size == 0, "the bytes are null");
  return ByteView(bytes, size);
}

// Indices count from 0, so a block of 3 records takes 0 to 2. The reference points into the
// block's index and ends with the handle.
const orv::hostblocks::RecordEntry& entryOf(const OrvRecordBlock* block, std::size_t index) {
  require(block != nullptr, "the block is null");
  if (index >= block->index.records.size()) {
    fail(ORVREC_BAD_ARGUMENT, "record " + std::to_string(index) + " is past the block's " +
                                  std::to_string(block->index.records.size()) + " records");
  }
  return block->index.records[index];
}

// The items of all records lie in one vector, each record owning the run that starts at firstItem.
// With firstItem 5 and itemCount 2, item 1 is items[6]; item 2 must be refused here, because
// items[7] may exist and belong to another record.
const orv::hostblocks::ItemEntry& itemOf(const OrvRecordBlock* block, std::size_t index, std::size_t item) {
  const auto& entry = entryOf(block, index);
  if (item >= entry.itemCount) {
    fail(ORVREC_BAD_ARGUMENT,
         "item " + std::to_string(item) + " is past the record's " + std::to_string(entry.itemCount) + " items");
  }
  return block->index.items[entry.firstItem + item];
}

// A record's offset counts from the start of the block, whereas an item's offset counts from the
// start of its record.
ByteView recordBytes(const OrvRecordBlock* block, const orv::hostblocks::RecordEntry& entry) {
  return block->bytes.slice(entry.offset, entry.size);
}

// The bytes of the name, its zero unit left out.
ByteView nameBytes(const OrvRecordBlock* block, std::size_t index) {
  const auto& entry = entryOf(block, index);
  // nameLength counts bytes and includes the 2 of the closing zero, so a length of 10 leaves 8
  // bytes, four units. The subtraction relies on a length of at least 2.
  return recordBytes(block, entry).slice(rec::kHeaderSize, entry.nameLength - 2u);
}

std::u16string nameOf(const OrvRecordBlock* block, std::size_t index) {
  const ByteView name = nameBytes(block, index);
  std::u16string units(name.size() / 2, u'\0');
  // Units are read one at a time through the view, not through a cast pointer, since nothing
  // aligns a record's start to 2 bytes.
  for (std::size_t i = 0; i < units.size(); ++i) units[i] = static_cast<char16_t>(name.u16(2 * i));
  return units;
}

// Checks the caller's buffer for a text of `size` elements and a zero; stores the size.
void requireRoom(std::size_t size, const void* buffer, std::size_t capacity, std::size_t* length) {
  require(length != nullptr, "the length pointer is null");
  require(buffer != nullptr || capacity == 0, "the buffer is null");
  *length = size;
  // Equality is refused as well, because the zero needs an element of its own: a name of 5
  // elements wants a capacity of 6. The length is stored before this test, so a caller can ask
  // with a null buffer and capacity 0, then call again with room for length + 1.
  if (capacity <= size) {
    fail(ORVREC_BUFFER_TOO_SMALL, "the name needs " + std::to_string(size + 1) + " elements with its zero");
  }
}

// The text and a zero into the caller's buffer, or the length it needs.
template <typename Unit, typename Text>
void copyOut(const Text& text, Unit* buffer, std::size_t capacity, std::size_t* length) {
  // Throws before anything is written, so a short buffer keeps its content. Past this line the
  // capacity is at least 1 and the buffer is therefore not null.
  requireRoom(text.size(), buffer, capacity, length);
  std::copy(text.begin(), text.end(), buffer);
  buffer[text.size()] = Unit{0};
}

// Splits a code point into groups of 6 bits behind a lead byte that tells the sequence's length.
// U+20AC takes the three-byte branch and gives E2 82 AC. The caller must keep surrogates out, as
// they are not tested here.
void appendUtf8(std::string& out, char32_t c) {
  const auto byte = [&out](char32_t bits) { out.push_back(static_cast<char>(bits)); };
  if (c < 0x80) {
    byte(c);
  } else if (c < 0x800) {
    byte(0xC0 | (c >> 6));
    byte(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    byte(0xE0 | (c >> 12));
    byte(0x80 | ((c >> 6) & 0x3F));
    byte(0x80 | (c & 0x3F));
  } else {
    byte(0xF0 | (c >> 18));
    byte(0x80 | ((c >> 12) & 0x3F));
    byte(0x80 | ((c >> 6) & 0x3F));
    byte(0x80 | (c & 0x3F));
  }
}

std::string utf8Of(std::u16string_view units) {
  std::string out;
  for (std::size_t i = 0; i < units.size(); ++i) {
    const char32_t unit = units[i];
    const bool high = unit >= 0xD800 && unit < 0xDC00;
    // The test of i + 1 comes first so that a high surrogate in last place does not read past the
    // view.
    const bool nextLow = i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000;
    if (high && nextLow) {
      // Each half of a pair carries 10 bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
      // 0x1F600. The increment consumes the low half, which would otherwise be seen again as a
      // lone surrogate.
      appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (units[++i] - 0xDC00u));
    } else if (unit >= 0xD800 && unit < 0xE000) {
      // A surrogate without its partner has no UTF-8 form and becomes the replacement character,
      // so a malformed name still converts. Only this one unit is consumed; the next is judged by
      // itself.
      appendUtf8(out, 0xFFFD);
    } else {
      appendUtf8(out, unit);
    }
  }
  return out;
}

std::string ansiOf(const std::u16string& units) {
  // An empty name must leave here, since a result of 0 counts as a failed conversion below.
  if (units.empty()) return {};
  // A name is at most 32767 units, so every count fits an int.
  const int length = static_cast<int>(units.size());
  // The first call, without a buffer, asks for the byte count; the second fills a string of
  // exactly that size.
  const int needed = orv::platform::wideToAnsi(units.data(), length, nullptr, 0);
  // The max keeps a negative result from turning into a huge size before the test below rejects
  // it.
  std::string bytes(static_cast<std::size_t>(std::max(needed, 0)), '\0');
  if (needed <= 0 || orv::platform::wideToAnsi(units.data(), length, bytes.data(), needed) == 0) {
    fail(ORVREC_NOT_CONVERTIBLE, "the name cannot be converted to the ANSI code page");
  }
  return bytes;
}

// The common end of both pack functions. The needed size is stored before the capacity is tested,
// so a call with a null document and capacity 0 serves as a size query that ends in
// ORVREC_BUFFER_TOO_SMALL.
void writeDocument(const std::vector<ByteView>& records, std::uint16_t formatVersion, void* document,
                   std::size_t capacity, std::size_t* size) {
  require(size != nullptr, "the size pointer is null");
  require(document != nullptr || capacity == 0, "the document buffer is null");
  // Each size below 2^32 keeps the sum of at most 65535 of them exact.
  std::uint64_t total = 0;
  for (const ByteView& record : records) {
    if (record.size() > std::numeric_limits<std::uint32_t>::max()) {
      throw std::length_error("a record longer than 32-bit lengths can tell");
    }
    total += record.size();
  }
  *size = orv::hostblocks::packedSize(records.size(), total);
  if (capacity < *size) {
    fail(ORVREC_BUFFER_TOO_SMALL, "the document needs " + std::to_string(*size) + " bytes");
  }
  orv::hostblocks::packDocument(records, formatVersion, MutableByteView(document, capacity));
}

}  // namespace

extern "C" {

// Runs the same walk as Open but passes no index, so nothing is kept. The walk hands back the text
// of a problem, or nothing when the block is well formed.
int OrvRecords_Check(const void* bytes, std::size_t size, unsigned flags, OrvRecordsError* error) {
  return guarded(error, [&] {
    if (auto problem = orv::hostblocks::walkBlock(viewOf(bytes, size), (flags & ORVREC_ALLOW_TRAILING) != 0, nullptr))
      fail(ORVREC_MALFORMED, *problem);
  });
}

int OrvRecords_Open(const void* bytes, std::size_t size, unsigned flags, OrvRecordBlock** block,
                    OrvRecordsError* error) {
  return guarded(error, [&] {
    require(block != nullptr, "the block pointer is null");
    *block = nullptr;
    // The unique_ptr owns the handle until the walk has succeeded, so a malformed block frees it.
    // The caller's pointer was set to null beforehand and receives the handle only at the end.
    auto opened = std::make_unique<OrvRecordBlock>();
    opened->bytes = viewOf(bytes, size);
    if (auto problem = orv::hostblocks::walkBlock(opened->bytes, (flags & ORVREC_ALLOW_TRAILING) != 0, &opened->index))
      fail(ORVREC_MALFORMED, *problem);
    *block = opened.release();
  });
}

// Null is allowed, as delete ignores it. Pointers handed out by Get and Item lead into the
// caller's own bytes and do not end with the handle.
void OrvRecords_Close(OrvRecordBlock* block) { delete block; }

// A null block counts as 0 records, the same answer as for an empty block.
std::uint32_t OrvRecords_Count(const OrvRecordBlock* block) {
  return block ? static_cast<std::uint32_t>(block->index.records.size()) : 0;
}

std::uint32_t OrvRecords_BlockSize(const OrvRecordBlock* block) { return block ? block->index.blockSize : 0; }

int OrvRecords_Get(const OrvRecordBlock* block, std::size_t index, OrvRecord* record, OrvRecordsError* error) {
  return guarded(error, [&] {
    require(record != nullptr, "the record pointer is null");
    const auto& entry = entryOf(block, index);
    const ByteView bytes = recordBytes(block, entry);
    OrvRecord& out = *record;
    // Reset only after the index has been checked, so a bad index leaves the caller's record as it
    // was.
    out = OrvRecord{};
    out.offset = entry.offset;
    out.recordSize = entry.size;
    out.styleKind = bytes.u16(rec::kStyleKind);
    out.basedOn = bytes.i16(rec::kBasedOn);
    out.fontHeight = bytes.i16(rec::kFontHeight);
    out.fontWeight = bytes.i16(rec::kFontWeight);
    out.italic = bytes.u8(rec::kItalic);
    out.underline = bytes.u8(rec::kUnderline);
    out.strikeOut = bytes.u8(rec::kStrikeOut);
    // The whole fixed-size field is copied as it stands, without a search for a closing zero.
    bytes.copyTo(rec::kFaceName, rec::kFaceNameBytes, out.faceName);
    for (std::size_t i = 0; i < rec::kFaceNameWideBytes / 2; ++i)
      out.faceNameWide[i] = bytes.u16(rec::kFaceNameWide + 2 * i);
    out.textColor = bytes.u32(rec::kTextColor);
    out.backColor = bytes.u32(rec::kBackColor);
    out.paraFlags = bytes.u16(rec::kParaFlags);
    out.leftIndent = bytes.i16(rec::kLeftIndent);
    out.rightIndent = bytes.i16(rec::kRightIndent);
    out.firstIndent = bytes.i16(rec::kFirstIndent);
    out.spaceBefore = bytes.i16(rec::kSpaceBefore);
    out.spaceAfter = bytes.i16(rec::kSpaceAfter);
    out.lineSpacing = bytes.u16(rec::kLineSpacing);
    out.frameFlags = bytes.u16(rec::kFrameFlags);
    out.frameLineWidth = bytes.u16(rec::kFrameLineWidth);
    out.frameDistance = bytes.u16(rec::kFrameDistance);
    out.listType = bytes.u16(rec::kListType);
    out.listWordA = bytes.u16(rec::kListWordA);
    out.listByteA = bytes.u8(rec::kListByteA);
    out.listWordB = bytes.u16(rec::kListWordB);
    out.listWordC = bytes.u16(rec::kListWordC);
    out.listWordD = bytes.u16(rec::kListWordD);
    out.listWordE = bytes.u16(rec::kListWordE);
    out.bulletChar = bytes.u8(rec::kBulletChar);
    out.listWordF = bytes.i16(rec::kListWordF);
    // Still the stored byte count with the zero included, unlike the lengths that the name
    // functions report.
    out.nameLength = entry.nameLength;
    out.charAttrMask = bytes.u32(rec::kCharAttrMask);
    out.paraAttrMask = bytes.u32(rec::kParaAttrMask);
    out.itemCount = static_cast<std::uint32_t>(entry.itemCount);
    // Points into the bytes given to Open; the caller must not free it.
    out.bytes = bytes.data();
  });
}

int OrvRecords_Item(const OrvRecordBlock* block, std::size_t index, std::size_t item, OrvItem* out,
                    OrvRecordsError* error) {
  return guarded(error, [&] {
    require(out != nullptr, "the item pointer is null");
    const auto& entry = itemOf(block, index, item);
    // The record is sliced first because the item's offset is relative to it. What follows the
    // 16-byte head is the payload: none for an item of 16 bytes, 4 bytes for one of 20.
    const ByteView payload = recordBytes(block, entryOf(block, index))
                                 .slice(entry.offset + rec::item::kHeadSize, entry.size - rec::item::kHeadSize);
    *out = OrvItem{};
    out->offset = entry.offset;
    out->itemSize = entry.size;
    out->itemKind = entry.kind;
    out->itemValue = entry.value;
    out->payloadType = entry.payloadType;
    // For other payload types payloadValue keeps the 0 of the reset, so only payloadType tells a
    // stored 0 from no value.
    if (entry.payloadType == rec::item::kInt32Payload) out->payloadValue = payload.i32(0);
    if (entry.payloadType == rec::item::kBytePayload) out->payloadValue = payload.u8(0);
    out->payloadSize = static_cast<std::uint32_t>(payload.size());
    out->payload = payload.data();
  });
}

int OrvRecords_CellBlock(const OrvRecordBlock* block, std::size_t index, std::size_t item, OrvCellBlock* out,
                         OrvRecordsError* error) {
  return guarded(error, [&] {
    require(out != nullptr, "the cell block pointer is null");
    const auto& entry = itemOf(block, index, item);
    // The size is the sign of a cell block, since such an item has the same payload type as a
    // plain one.
    require(entry.size == orv::recordblock::kCellItemSize, "the item carries no cell block");
    const ByteView bytes =
        recordBytes(block, entryOf(block, index)).slice(entry.offset + rec::item::kHeadSize, cells::kSize);
    *out = OrvCellBlock{};
    // Sides run left, top, right, bottom. Side 2, the right one, has its width at offset 4, its
    // padding at 12 and its colour at 40.
    for (std::size_t side = 0; side < cells::kSideCount; ++side) {
      out->borderWidth[side] = bytes.i16(cells::borderWidthAt(side));
      out->padding[side] = bytes.i16(cells::paddingAt(side));
      out->borderColor[side] = bytes.u32(cells::borderColorAt(side));
    }
    out->background = bytes.u32(cells::kBackground);
    out->verticalAlign = bytes.u8(cells::kVerticalAlign);
    // Slots are copied whether or not their mask bit is set, so the caller must consult the mask.
    // A right border that was given, for instance, shows as 0x1 << 2 = 0x4.
    out->mask = bytes.u32(cells::kMask);
  });
}

int OrvRecords_NameUtf16(const OrvRecordBlock* block, std::size_t index, std::uint16_t* units, std::size_t capacity,
                         std::size_t* length, OrvRecordsError* error) {
  return guarded(error, [&] {
    // Straight from the block: the C++ face reads every name this way.
    const ByteView name = nameBytes(block, index);
    const std::size_t count = name.size() / 2;
    requireRoom(count, units, capacity, length);
    for (std::size_t i = 0; i < count; ++i) units[i] = name.u16(2 * i);
    // Fits because requireRoom has demanded count + 1 units.
    units[count] = 0;
  });
}

// The length is in bytes of UTF-8, not in characters. The conversion runs on every call, so asking
// for the size costs as much as fetching the text.
int OrvRecords_NameUtf8(const OrvRecordBlock* block, std::size_t index, char* text, std::size_t capacity,
                        std::size_t* length, OrvRecordsError* error) {
  return guarded(error, [&] { copyOut(utf8Of(nameOf(block, index)), text, capacity, length); });
}

// The result depends on the system's ANSI code page, so bytes and length can differ between
// machines for the same block.
int OrvRecords_NameAnsi(const OrvRecordBlock* block, std::size_t index, char* text, std::size_t capacity,
                        std::size_t* length, OrvRecordsError* error) {
  return guarded(error, [&] { copyOut(ansiOf(nameOf(block, index)), text, capacity, length); });
}

int OrvDocument_Pack(const OrvBytes* records, std::size_t count, std::uint16_t formatVersion, void* document,
                     std::size_t capacity, std::size_t* size, OrvRecordsError* error) {
  return guarded(error, [&] {
    require(records != nullptr || count == 0, "the records are null");
    // The count is checked before the caller's array is read.
    orv::hostblocks::packedSize(count, 0);
    std::vector<ByteView> views;
    views.reserve(count);
    // An entry with null data and a size other than 0 ends the call as a bad argument before
    // anything is written.
    for (std::size_t i = 0; i < count; ++i) views.push_back(viewOf(records[i].data, records[i].size));
    writeDocument(views, formatVersion, document, capacity, size);
  });
}

int OrvDocument_PackBlock(const OrvRecordBlock* block, const unsigned char* keep, std::uint16_t formatVersion,
                          void* document, std::size_t capacity, std::size_t* size, OrvRecordsError* error) {
  return guarded(error, [&] {
    require(block != nullptr, "the block is null");
    // Must outlive the views below, which point into these records until writeDocument has
    // finished.
    const auto stored = orv::hostblocks::storedRecords(block->bytes, block->index, keep);
    std::vector<ByteView> views;
    views.reserve(stored.size());
    for (const auto& record : stored) views.emplace_back(record.data(), record.size());
    writeDocument(views, formatVersion, document, capacity, size);
  });
}

}  // extern "C"
