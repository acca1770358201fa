/*
 * Turns a record block into text that can be compared line by line. dumpRecordBlock first has the
 * block checked, then walks its records: for each one it prints the name and size, the header
 * fields that differ from their defaults, any non-zero byte no field accounts for, and the items.
 * The table kFields drives both the printing of fields and the search for stray bytes, so a header
 * field added there is covered by both. The golden tests compare this text exactly, so a change of
 * wording, order or digits changes their expected results.
 */
#include "record_dump.h"

#include <array>
#include <cstdio>
#include <sstream>

#include "hostblocks/record_block.h"
#include "hostformat/cell_block.h"

namespace orv::testing {
namespace {

// Chooses how fieldText reads and prints the bytes of a field.
enum class Form { Unsigned, Signed, Hex, Text, WideText };

// Offset and bytes count from the start of the header. For numbers the size also selects the read:
// Hex takes 4 bytes or else 2, Signed and Unsigned take 2 or else 1.
struct Field {
  const char* name;
  std::size_t offset;
  std::size_t bytes;
  Form form;
};

// Every header field but recordSize and nameLength, which the record line shows.
constexpr std::array kFields{
    Field{"styleKind", record::kStyleKind, 2, Form::Unsigned},
    Field{"basedOn", record::kBasedOn, 2, Form::Signed},
    Field{"fontHeight", record::kFontHeight, 2, Form::Signed},
    Field{"fontWeight", record::kFontWeight, 2, Form::Signed},
    Field{"italic", record::kItalic, 1, Form::Unsigned},
    Field{"underline", record::kUnderline, 1, Form::Unsigned},
    Field{"strikeOut", record::kStrikeOut, 1, Form::Unsigned},
    Field{"faceName", record::kFaceName, record::kFaceNameBytes, Form::Text},
    Field{"faceNameWide", record::kFaceNameWide, record::kFaceNameWideBytes, Form::WideText},
    Field{"textColor", record::kTextColor, 4, Form::Hex},
    Field{"backColor", record::kBackColor, 4, Form::Hex},
    Field{"paraFlags", record::kParaFlags, 2, Form::Hex},
    Field{"leftIndent", record::kLeftIndent, 2, Form::Signed},
    Field{"rightIndent", record::kRightIndent, 2, Form::Signed},
    Field{"firstIndent", record::kFirstIndent, 2, Form::Signed},
    Field{"spaceBefore", record::kSpaceBefore, 2, Form::Signed},
    Field{"spaceAfter", record::kSpaceAfter, 2, Form::Signed},
    Field{"lineSpacing", record::kLineSpacing, 2, Form::Hex},
    Field{"frameFlags", record::kFrameFlags, 2, Form::Hex},
    Field{"frameLineWidth", record::kFrameLineWidth, 2, Form::Unsigned},
    Field{"frameDistance", record::kFrameDistance, 2, Form::Unsigned},
    Field{"listType", record::kListType, 2, Form::Unsigned},
    Field{"listWordA", record::kListWordA, 2, Form::Unsigned},
    Field{"listByteA", record::kListByteA, 1, Form::Unsigned},
    Field{"listWordB", record::kListWordB, 2, Form::Unsigned},
    Field{"listWordC", record::kListWordC, 2, Form::Unsigned},
    Field{"listWordD", record::kListWordD, 2, Form::Unsigned},
    Field{"listWordE", record::kListWordE, 2, Form::Unsigned},
    Field{"bulletChar", record::kBulletChar, 1, Form::Unsigned},
    Field{"listWordF", record::kListWordF, 2, Form::Signed},
    Field{"charAttrMask", record::kCharAttrMask, 4, Form::Hex},
    Field{"paraAttrMask", record::kParaAttrMask, 4, Form::Hex},
};

// The position in the array is the item kind, so the order must stay and gaps are filled with "?".
// Kinds past the end, from 25 on, give "?" too; dumpItem prints the number beside the name, which
// keeps them apart.
const char* itemKindName(std::uint32_t kind) {
  static constexpr std::array<const char*, 25> kNames{
      "?",          "display", "fontSize", "?",     "marginLeft",     "marginTop",       "marginRight", "marginBottom",
      "whiteSpace", "width",   "?",        "?",     "textIndent",     "position",        "top",         "left",
      "right",      "bottom",  "height",   "float", "pageBreakAfter", "pageBreakBefore", "zIndex",      "opacity",
      "colorAlpha"};
  return kind < kNames.size() ? kNames[kind] : "?";
}

// The digits are a minimum, filled with zeros: 0x24 with 4 digits gives 0x0024, and a larger value
// is not cut. The longest result, 0x and eight digits, fits the buffer with its terminator.
std::string hex(std::uint32_t value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%0*X", digits, value);
  return text;
}

std::string quoted(const std::u16string& text) {
  std::string out = "\"";
  for (char16_t unit : text) {
    if (unit >= 0x20 && unit < 0x7F && unit != '"' && unit != '\\')
      out += static_cast<char>(unit);
    else
      out += "\\u" + hex(unit, 4).substr(2);
  }
  return out + "\"";
}

std::string fieldText(const record::Header& header, const Field& field) {
  const ByteView bytes = header.view().slice(field.offset, field.bytes);
  std::u16string text;
  switch (field.form) {
    case Form::Text:
      // Stops at the first zero byte or at the end of a field filled to its last byte. Each byte
      // is taken as a unit of the same value, without regard to the code page, so the dump does
      // not depend on it.
      for (std::size_t i = 0; i < bytes.size() && bytes.u8(i) != 0; ++i) text += static_cast<char16_t>(bytes.u8(i));
      return quoted(text);
    case Form::WideText:
      // The index counts bytes, hence the step of 2 for each unit.
      for (std::size_t i = 0; i < bytes.size() && bytes.u16(i) != 0; i += 2)
        text += static_cast<char16_t>(bytes.u16(i));
      return quoted(text);
    case Form::Hex:
      // Two digits for each byte, so a 2-byte field prints as 0x0024 and a 4-byte one with eight
      // digits.
      return hex(field.bytes == 4 ? bytes.u32(0) : bytes.u16(0), static_cast<int>(2 * field.bytes));
    case Form::Signed:
      return std::to_string(field.bytes == 2 ? bytes.i16(0) : static_cast<std::int8_t>(bytes.u8(0)));
    case Form::Unsigned:
      return std::to_string(field.bytes == 2 ? bytes.u16(0) : bytes.u8(0));
  }
  return "";
}

// The two colours have defaults of their own, and zero in them is printed as a value if it differs
// from those. Every other field is at its default only if all its bytes are zero. For text this
// includes the bytes after the terminator, so leftovers there make the field appear even when its
// text is empty.
bool isDefault(const record::Header& header, const Field& field) {
  if (field.offset == record::kTextColor) return header.u32(field.offset) == record::kAutomaticTextColor;
  if (field.offset == record::kBackColor) return header.u32(field.offset) == record::kNoBackColor;
  for (std::size_t i = 0; i < field.bytes; ++i)
    if (header.u8(field.offset + i) != 0) return false;
  return true;
}

// Bytes of the header that no field names must stay zero.
void dumpStrayHeaderBytes(std::ostringstream& out, const record::Header& header) {
  // Marks each header byte that some field covers; a non-zero byte left unmarked is reported with
  // its offset.
  std::array<bool, record::kHeaderSize> named{};
  for (const Field& field : kFields)
    for (std::size_t i = 0; i < field.bytes; ++i) named[field.offset + i] = true;
  // The record size and name length are missing from kFields, so they are marked by hand to keep
  // them from being reported as stray.
  for (std::size_t i = 0; i < 4; ++i) named[record::kRecordSize + i] = true;
  named[record::kNameLength] = named[record::kNameLength + 1] = true;
  for (std::size_t i = 0; i < record::kHeaderSize; ++i)
    if (!named[i] && header.u8(i) != 0) out << "  unnamed header byte " << i << " = " << hex(header.u8(i), 2) << "\n";
}

// at: where a side's slot lies; width: 2 for twips, 4 for colours.
void dumpSides(std::ostringstream& out, const char* label, ByteView cell, std::size_t (*at)(std::size_t),
               std::size_t width) {
  out << "    " << label << " (left top right bottom):";
  // Widths are read as signed 16-bit values and printed in decimal, colours as 32-bit values with
  // eight hex digits.
  for (std::size_t side = 0; side < cellblock::kSideCount; ++side)
    out << " " << (width == 2 ? std::to_string(cell.i16(at(side))) : hex(cell.u32(at(side)), 8));
  out << "\n";
}

// Covers the bytes from the first offset up to but not including the second, and prints nothing if
// they are all zero.
void dumpUnnamedBytes(std::ostringstream& out, ByteView cell, std::size_t from, std::size_t to) {
  for (std::size_t i = from; i < to; ++i)
    if (cell.u8(i) != 0) out << "    unnamed cell byte " << i << " = " << hex(cell.u8(i), 2) << "\n";
}

void dumpCellBlock(std::ostringstream& out, ByteView cell) {
  using namespace cellblock;
  dumpSides(out, "border widths", cell, borderWidthAt, 2);
  dumpSides(out, "padding", cell, paddingAt, 2);
  // The alignment is widened to int because a stream would write an 8-bit value as a character.
  out << "    background " << hex(cell.u32(kBackground), 8) << ", vertical alignment " << int{cell.u8(kVerticalAlign)}
      << "\n";
  dumpSides(out, "border colours", cell, borderColorAt, 4);
  out << "    cell mask " << hex(cell.u32(kMask), 4) << "\n";
  // Checks the gap between the alignment byte and the colours, then the one between the colours
  // and the mask. The slot number kSideCount is one past the last side, so its offset is where the
  // colours end.
  dumpUnnamedBytes(out, cell, kVerticalAlign + 1, kBorderColors);
  dumpUnnamedBytes(out, cell, borderColorAt(kSideCount), kMask);
}

// The payload type is tested before the size, so only a payload that is neither an int nor a byte
// can be taken for a cell block, and then only at exactly the size of one. Otherwise the line ends
// after the value.
void dumpItem(std::ostringstream& out, const recordblock::Item& item) {
  out << "  item " << itemKindName(item.kind) << " (" << item.kind << ") value " << item.value;
  if (item.payloadType == record::item::kInt32Payload) {
    out << ", int " << item.payload.i32(0) << "\n";
  } else if (item.payloadType == record::item::kBytePayload) {
    out << ", byte " << int{item.payload.u8(0)} << "\n";
  } else if (item.payload.size() == cellblock::kSize) {
    out << ", cell block\n";
    dumpCellBlock(out, item.payload);
  } else {
    out << "\n";
  }
}

}  // namespace

std::string dumpRecordBlock(ByteView bytes) {
  // Parsing comes only after this check, so an ill-formed block gives its problem as the whole
  // text.
  if (const auto problem = recordblock::findProblem(bytes)) return "ill-formed block: " + *problem + "\n";
  const recordblock::Block block = recordblock::parse(bytes);
  std::ostringstream out;
  out << "block of " << block.recordCount << " records, " << block.blockSize << " bytes\n";
  for (const recordblock::Record& rec : block.records) {
    out << "record " << quoted(rec.name) << " (" << rec.header.u32(record::kRecordSize) << " bytes)\n";
    for (const Field& field : kFields)
      if (!isDefault(rec.header, field)) out << "  " << field.name << " " << fieldText(rec.header, field) << "\n";
    dumpStrayHeaderBytes(out, rec.header);
    for (const recordblock::Item& item : rec.items) dumpItem(out, item);
  }
  return out.str();
}

}  // namespace orv::testing
