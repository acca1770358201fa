#pragma once
// The host's StyleRecord: a 274-byte packed header, the UTF-16LE name, attribute items.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "hostformat/bytes.h"

namespace orv::record {

constexpr std::size_t kHeaderSize = 274;

// Header field offsets. Several lie at odd offsets: the header is packed.
enum Offset : std::size_t {
  kRecordSize = 0,        // u32
  kStyleKind = 4,         // u16: 1 paragraph, 2 character
  kBasedOn = 8,           // i16: 1-based position in the style table, 0 none
  kFontHeight = 10,       // i16: twips, negated
  kFontWeight = 18,       // i16
  kItalic = 20,           // u8
  kUnderline = 21,        // u8
  kStrikeOut = 22,        // u8
  kFaceName = 28,         // 32 bytes ANSI
  kFaceNameWide = 76,     // 64 bytes UTF-16LE
  kTextColor = 142,       // u32
  kBackColor = 146,       // u32
  kParaFlags = 150,       // u16
  kLeftIndent = 152,      // i16
  kRightIndent = 154,     // i16
  kFirstIndent = 156,     // i16
  kSpaceBefore = 158,     // i16
  kSpaceAfter = 160,      // i16
  kLineSpacing = 162,     // u16
  kFrameFlags = 164,      // u16
  kFrameLineWidth = 166,  // u16
  kFrameDistance = 168,   // u16
  kListType = 212,        // u16
  kListWordA = 214,       // u16
  kListByteA = 216,       // u8
  kListWordB = 217,       // u16
  kListWordC = 219,       // u16
  kListWordD = 221,       // u16
  kListWordE = 223,       // u16
  kBulletChar = 225,      // u8
  kListWordF = 226,       // i16
  kNameLength = 246,      // u16: bytes of the name, zero unit included
  kCharAttrMask = 248,    // u32
  kParaAttrMask = 252,    // u32
};

constexpr std::size_t kFaceNameBytes = 32;
constexpr std::size_t kFaceNameWideBytes = 64;

constexpr std::uint16_t kParagraphStyle = 1;
constexpr std::uint16_t kCharacterStyle = 2;

// The bytes that export refuses (BadStyleName) in a paragraph or character style's name
// converted to the ANSI code page: a selector would read them as CSS syntax.
constexpr std::string_view kRefusedNameBytes = "#{}/@\\";

constexpr std::uint32_t kAutomaticTextColor = 0x40000000;
constexpr std::uint32_t kNoBackColor = 0x50000000;
constexpr std::uint32_t kNoBackColorAlt = 0x80000000;

namespace charbit {
enum : std::uint32_t {
  kFaceName = 0x1,
  kFontHeight = 0x2,
  kFontWeight = 0x4,
  kItalic = 0x8,
  kUnderline = 0x10,
  kStrikeOut = 0x20,
  kTextColor = 0x80,
  kBackColor = 0x100,
};
}

namespace parabit {
enum : std::uint32_t {
  kAlignment = 0x1,
  kLeftIndent = 0x2,
  kRightIndent = 0x4,
  kFirstIndent = 0x8,
  kSpaceBefore = 0x10,
  kSpaceAfter = 0x20,
  kLineSpacing = 0x40,
  kFrameFlags = 0x80,
  kFrameLineWidth = 0x100,
  kFrameDistance = 0x200,
  kListType = 0x800,
  kListWordA = 0x1000,
  kListWordB = 0x2000,
  kListWordD = 0x4000,
  kListWordE = 0x8000,
  kBulletChar = 0x10000,
  kListWordF = 0x20000,
  kListByteA = 0x40000,
  kListWordC = 0x80000,
  kParaFlagBits = 0x100000,
};
}

// paraFlags bits.
namespace paraflag {
enum : std::uint16_t {
  kAlignmentMask = 0xC000,
  kAlignRight = 0x4000,
  kAlignCenter = 0x8000,
  kAlignJustify = 0xC000,
  kKeepTogether = 0x1,
  kKeepWithNext = 0x8,
  kBreakBefore = 0x10,
  kWidows2 = 0x20,
  kWidows3 = 0x40,
  kWidows4 = 0x80,
};
}

// Attribute item framing: a 16-byte head of four u32 fields, then the payload.
namespace item {
constexpr std::size_t kHeadSize = 16;
enum Field : std::size_t { kItemSize = 0, kItemKind = 4, kItemValue = 8, kPayloadType = 12 };
enum PayloadType : std::uint32_t { kNoPayload = 0, kInt32Payload = 3, kBytePayload = 17 };
// What an item carries (itemKind).
enum Kind : std::uint32_t {
  kDisplay = 1,
  kRelativeFontSize = 2,
  kMarginLeft = 4,
  kMarginTop = 5,
  kMarginRight = 6,
  kMarginBottom = 7,
  kWhiteSpace = 8,
  kWidth = 9,
  kRelativeTextIndent = 12,
  kPosition = 13,
  kTop = 14,
  kLeft = 15,
  kRight = 16,
  kBottom = 17,
  kHeight = 18,
  kFloat = 19,
  kPageBreakAfter = 20,
  kPageBreakBefore = 21,
  kZIndex = 22,
  kOpacity = 23,
  kColorAlpha = 24,
};
// The unit of a measure item's payload (its itemValue).
enum MeasureUnit : std::uint32_t { kHundredthsOfEm = 1, kTwips = 4, kPercent = 5 };
}  // namespace item

// listType values.
namespace listtype {
enum : std::uint16_t {
  kNoList = 1,
  kBullet = 2,
  kDecimal = 3,
  kLowerAlpha = 4,
  kUpperAlpha = 5,
  kUpperRoman = 6,
  kLowerRoman = 7,
};
}  // namespace listtype

// lineSpacing: a percentage of single spacing, or with kExactLineHeight set an exact height in
// twips in the low 15 bits. 0 states nothing.
namespace linespacing {
enum : std::uint16_t {
  kSingle = 100,
  kExactLineHeight = 0x8000,
  kExactTwipsMask = 0x7FFF,
};
}  // namespace linespacing

// The value of a white-space item.
namespace whitespace {
enum : std::uint32_t { kNormal = 25, kPre = 26, kNowrap = 27 };
}  // namespace whitespace

// frameFlags bits: the four lines of a paragraph frame and the kind of line.
namespace frameflag {
enum : std::uint16_t {
  kLeft = 0x1,
  kRight = 0x2,
  kTop = 0x4,
  kBottom = 0x8,
  kSides = kLeft | kRight | kTop | kBottom,
  kSingleLine = 0x20,
  kDoubleLine = 0x40,
};
}  // namespace frameflag

// bulletChar values of a bullet list.
namespace bullet {
constexpr std::uint8_t kDisc = 183;
constexpr std::uint8_t kCircle = 111;
constexpr std::uint8_t kSquare = 127;
}  // namespace bullet

// Field access to a record header, for a header held by value and for one in place in a
// buffer. Self provides view() and edit() over exactly kHeaderSize bytes.
template <typename Self>
class HeaderFields {
 public:
  std::uint8_t u8(std::size_t offset) const { return self().view().u8(offset); }
  std::uint16_t u16(std::size_t offset) const { return self().view().u16(offset); }
  std::int16_t i16(std::size_t offset) const { return self().view().i16(offset); }
  std::uint32_t u32(std::size_t offset) const { return self().view().u32(offset); }
  void setU8(std::size_t offset, std::uint8_t v) { self().edit().putU8(offset, v); }
  void setU16(std::size_t offset, std::uint16_t v) { self().edit().putU16(offset, v); }
  void setI16(std::size_t offset, std::int16_t v) { self().edit().putI16(offset, v); }
  void setU32(std::size_t offset, std::uint32_t v) { self().edit().putU32(offset, v); }

 private:
  const Self& self() const { return static_cast<const Self&>(*this); }
  Self& self() { return static_cast<Self&>(*this); }
};

// A record header held by value.
class Header : public HeaderFields<Header> {
 public:
  Header() { bytes_.fill(0); }
  explicit Header(ByteView source) { source.copyTo(0, kHeaderSize, bytes_.data()); }

  ByteView view() const { return ByteView(bytes_.data(), bytes_.size()); }
  MutableByteView edit() { return MutableByteView(bytes_.data(), bytes_.size()); }
  const std::uint8_t* data() const { return bytes_.data(); }

 private:
  std::array<std::uint8_t, kHeaderSize> bytes_;
};

// A record header where it lies in a buffer, valid as long as the buffer stays where it is.
class HeaderPlace : public HeaderFields<HeaderPlace> {
 public:
  // The header's kHeaderSize bytes begin at offset of the bytes.
  HeaderPlace(MutableByteView bytes, std::size_t offset) : place_(bytes.slice(offset, kHeaderSize).data()) {}

  ByteView view() const { return ByteView(place_, kHeaderSize); }
  MutableByteView edit() const { return MutableByteView(place_, kHeaderSize); }

 private:
  std::uint8_t* place_;
};

}  // namespace orv::record
