#pragma once
// A StyleRecord in readable terms: every header field its mask bits say is set, and every
// attribute item, each with its stored value and its meaning in CSS terms. The text and
// JSON listings are both printed from this.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "hostblocks/record_block.h"

namespace orvtool {

// One header field, item or cell-block slot.
struct Shown {
  std::string name;                               // field name, CSS attribute or slot
  std::variant<std::int64_t, std::string> value;  // as stored
  std::string text;                               // the stored value as the text listing shows it
  std::string css;                                // the meaning in CSS terms
  std::optional<bool> given;                      // cell-block slots: whether its mask bit is set
};

struct CellBlock {
  std::uint32_t mask = 0;
  std::vector<Shown> slots;
};

struct ItemDescription {
  std::size_t offset = 0;  // from the start of the record
  std::uint32_t size = 0, kind = 0, value = 0, payloadType = 0;
  std::optional<std::string> unit;  // measure items: "twips", "em/100" or "percent"
  Shown shown;
  std::optional<CellBlock> cell;  // the 100-byte display item of a table-like style
};

struct RecordDescription {
  std::string name;  // UTF-8
  std::size_t offset = 0;
  std::uint32_t recordSize = 0;
  std::uint16_t styleKind = 0;
  std::string kind;  // "paragraph", "character", "none" or "unknown"
  std::int16_t basedOn = 0;
  std::uint32_t charAttrMask = 0, paraAttrMask = 0;
  std::vector<Shown> fields;
  std::vector<ItemDescription> items;
};

RecordDescription describeRecord(const orv::recordblock::Record& record);
// "paragraph", "character", "none" or "unknown" for a styleKind.
std::string kindWord(std::uint16_t styleKind);
ItemDescription describeItem(const orv::recordblock::Item& item);
// The CSS attribute an item of this kind carries, or null for a kind the filter never writes.
const char* itemAttribute(std::uint32_t kind);

}  // namespace orvtool
