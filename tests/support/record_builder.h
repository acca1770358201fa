#pragma once
// Building StyleRecords for tests: a header whose named fields are set one by one, a UTF-16
// name, optional bytes after it. `recordSize` and `nameLength` follow from the contents unless
// a test sets them itself, to make a malformed record.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "hostformat/style_record.h"

namespace orvtest {

class RecordBuilder {
 public:
  explicit RecordBuilder(std::u16string_view name = u"", std::uint16_t styleKind = orv::record::kParagraphStyle)
      : name_(name) {
    // As import starts a record: automatic text colour, no background.
    header_.setU16(orv::record::kStyleKind, styleKind);
    header_.setU32(orv::record::kTextColor, orv::record::kAutomaticTextColor);
    header_.setU32(orv::record::kBackColor, orv::record::kNoBackColor);
  }

  // The name without its terminating zero unit, which the record gets anyway.
  RecordBuilder& name(std::u16string_view name) {
    name_ = name;
    return *this;
  }

  // Sets a scalar header field with the width the layout gives it (signed values are stored in
  // two's complement). Setting kRecordSize or kNameLength overrides the computed value.
  RecordBuilder& field(orv::record::Offset offset, std::int64_t value) {
    if (offset == orv::record::kRecordSize) recordSize_ = static_cast<std::uint32_t>(value);
    if (offset == orv::record::kNameLength) nameLength_ = static_cast<std::uint16_t>(value);
    switch (widthOf(offset)) {
      case 1:
        header_.setU8(offset, static_cast<std::uint8_t>(value));
        break;
      case 2:
        header_.setU16(offset, static_cast<std::uint16_t>(value));
        break;
      default:
        header_.setU32(offset, static_cast<std::uint32_t>(value));
    }
    return *this;
  }

  // Both face name fields: the ANSI bytes and their widening (enough for ASCII names). Up to
  // 32 characters; a name of 32 fills the fields without a terminating zero.
  RecordBuilder& faceName(std::string_view ansi) {
    if (ansi.size() > orv::record::kFaceNameBytes) throw std::invalid_argument("face name over 32 characters");
    const orv::MutableByteView bytes = header_.edit();
    bytes.fill(orv::record::kFaceName, orv::record::kFaceNameBytes, 0);
    bytes.fill(orv::record::kFaceNameWide, orv::record::kFaceNameWideBytes, 0);
    for (std::size_t i = 0; i < ansi.size(); ++i) {
      const auto byte = static_cast<std::uint8_t>(ansi[i]);
      bytes.putU8(orv::record::kFaceName + i, byte);
      bytes.putU16(orv::record::kFaceNameWide + 2 * i, byte);
    }
    return *this;
  }

  // Bytes placed after the name: attribute items, or anything a test needs there.
  RecordBuilder& trailing(std::vector<std::uint8_t> bytes) {
    trailing_ = std::move(bytes);
    return *this;
  }

  std::vector<std::uint8_t> bytes() const {
    const std::size_t nameBytes = 2 * (name_.size() + 1);
    std::vector<std::uint8_t> record(orv::record::kHeaderSize + nameBytes + trailing_.size());
    orv::record::Header header = header_;
    header.setU32(orv::record::kRecordSize, recordSize_.value_or(static_cast<std::uint32_t>(record.size())));
    header.setU16(orv::record::kNameLength, nameLength_.value_or(static_cast<std::uint16_t>(nameBytes)));
    const orv::MutableByteView out(record.data(), record.size());
    out.copyFrom(0, header.data(), orv::record::kHeaderSize);
    for (std::size_t i = 0; i < name_.size(); ++i) out.putU16(orv::record::kHeaderSize + 2 * i, name_[i]);
    out.copyFrom(orv::record::kHeaderSize + nameBytes, trailing_.data(), trailing_.size());
    return record;
  }

 private:
  static int widthOf(orv::record::Offset offset) {
    using namespace orv::record;
    switch (offset) {
      case kItalic:
      case kUnderline:
      case kStrikeOut:
      case kListByteA:
      case kBulletChar:
        return 1;
      case kRecordSize:
      case kTextColor:
      case kBackColor:
      case kCharAttrMask:
      case kParaAttrMask:
        return 4;
      case kFaceName:
      case kFaceNameWide:
        throw std::invalid_argument("face names are set with faceName()");
      default:
        return 2;
    }
  }

  orv::record::Header header_;
  std::u16string name_;
  std::vector<std::uint8_t> trailing_;
  std::optional<std::uint32_t> recordSize_;
  std::optional<std::uint16_t> nameLength_;
};

}  // namespace orvtest
