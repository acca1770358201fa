/*
 * Moves one style's merged values into the record under construction. A keyword property is looked
 * up as text, turned into an id and matched against a table of host codes. Results leave in two
 * ways: as header fields, whose writers also set the matching mask bit, or as items placed at the
 * record's end. Placing an item can move the block, so the header is fetched anew for each access
 * instead of being kept.
 */
#include "import/style_conversion.h"

#include <array>

namespace orv::import {

std::optional<std::uint32_t> codeFor(css::ValueId keyword, std::span<const KeywordCode> table) {
  // No table has a row for a value that is no keyword, and most properties asked for are absent.
  if (keyword == css::val::kNotAKeyword) return std::nullopt;
  // The first matching row wins if a keyword is listed twice.
  for (const KeywordCode& row : table)
    if (row.keyword == keyword) return row.code;
  return std::nullopt;
}

StyleConversion::StyleConversion(RecordWriter& writer, const css::ResolvedStyle& style,
                                 const css::DeclarationRefs& declarations, std::u16string& wideText)
    : writer_(writer), style_(style), declarations_(declarations), wideText_(wideText) {
  // Collected once here, so that declaresAny can pass over a whole group of properties without
  // looking up a value.
  for (const css::Declaration* declaration : declarations) declared_.add(declaration->propertyId());
}

css::ValueId StyleConversion::keyword(css::PropertyId property) const {
  // Most properties a conversion asks for are not in the style; no keyword is empty.
  const std::string_view text = value(property);
  return text.empty() ? css::val::kNotAKeyword : css::ValueIdOf(text);
}

void StyleConversion::writeParaWord(std::size_t offset, std::int64_t value, std::uint32_t paraBit) {
  // The cast keeps the low 16 bits, so -20 is stored as 0xFFEC and 65541 as 5.
  header().setU16(offset, static_cast<std::uint16_t>(value));
  // The mask is read back and combined, which keeps the bits of fields written earlier.
  header().setU32(record::kParaAttrMask, header().u32(record::kParaAttrMask) | paraBit);
}

void StyleConversion::writeParaByte(std::size_t offset, std::uint8_t value, std::uint32_t paraBit) {
  header().setU8(offset, value);
  header().setU32(record::kParaAttrMask, header().u32(record::kParaAttrMask) | paraBit);
}

void StyleConversion::writeCharWord(std::size_t offset, std::int64_t value, std::uint32_t charBit) {
  header().setU16(offset, static_cast<std::uint16_t>(value));
  markChar(charBit);
}

void StyleConversion::writeCharByte(std::size_t offset, std::uint8_t value, std::uint32_t charBit) {
  header().setU8(offset, value);
  markChar(charBit);
}

void StyleConversion::writeCharLong(std::size_t offset, std::uint32_t value, std::uint32_t charBit) {
  header().setU32(offset, value);
  markChar(charBit);
}

void StyleConversion::markChar(std::uint32_t charBit) {
  header().setU32(record::kCharAttrMask, header().u32(record::kCharAttrMask) | charBit);
}

void StyleConversion::appendItem(std::uint32_t itemKind, std::uint32_t itemValue, std::uint32_t payloadType,
                                 const void* payload, std::size_t payloadBytes) {
  // Written in place: the head's four fields and the payload cover the item's bytes.
  const std::size_t size = record::item::kHeadSize + payloadBytes;
  // The payload must not point into the record block, because growing the block here could move it
  // before the copy below.
  const MutableByteView item = writer_.extend(size);
  // The stored size counts the head as well, so a four-byte payload gives kHeadSize + 4.
  item.putU32(record::item::kItemSize, static_cast<std::uint32_t>(size));
  item.putU32(record::item::kItemKind, itemKind);
  item.putU32(record::item::kItemValue, itemValue);
  item.putU32(record::item::kPayloadType, payloadType);
  item.copyFrom(record::item::kHeadSize, payload, payloadBytes);
}

void StyleConversion::appendCodeItem(std::uint32_t itemKind, std::uint32_t code) {
  appendItem(itemKind, code, record::item::kNoPayload, nullptr, 0);
}

void StyleConversion::appendIntItem(std::uint32_t itemKind, std::uint32_t itemValue, std::int32_t payload) {
  // A local buffer is enough, as appendItem copies the bytes into the record before returning.
  std::array<std::uint8_t, 4> bytes{};
  MutableByteView(bytes.data(), bytes.size()).putI32(0, payload);
  appendItem(itemKind, itemValue, record::item::kInt32Payload, bytes.data(), bytes.size());
}

void StyleConversion::appendByteItem(std::uint32_t itemKind, std::uint8_t payload) {
  appendItem(itemKind, 0, record::item::kBytePayload, &payload, 1);
}

void StyleConversion::appendKeywordItem(std::uint32_t itemKind, css::PropertyId property,
                                        std::span<const KeywordCode> table) {
  // An absent property or a keyword without a row adds nothing; a code of 0 still makes an item,
  // since the test is whether a code was found.
  if (const auto code = codeFor(keyword(property), table)) appendCodeItem(itemKind, *code);
}

}  // namespace orv::import
