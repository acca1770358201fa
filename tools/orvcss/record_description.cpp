// The header fields of a StyleRecord, in header order, shown where their mask bits are set.
#include "orvcss/record_description.h"

#include <string_view>

#include "orvcss/text_format.h"

namespace orvtool {
namespace {

namespace rec = orv::record;
using rec::Header;

// Which of the record's two attribute masks a row's bits are tested against; describeRecord makes
// the choice.
enum class Mask { Char, Para };

// Declared ahead because Describe takes a FieldSpec, which itself holds a Describe.
struct FieldSpec;
using Describe = void (*)(const Header&, const FieldSpec&, Shown&);

// One row of kFields. A describer is handed its own row, so one function serves several fields
// that differ only in offset and property, as twips does for the indents and the spaces before and
// after.
struct FieldSpec {
  const char* name;
  std::size_t offset;
  Mask mask;
  std::uint32_t bits;    // any of them set shows the field
  const char* property;  // the CSS property the field stands for, where there is one
  Describe describe;
};

// Built by appending: GCC 12 warns falsely (-Wrestrict) about "literal" + temporary string.
std::string quoted(std::string_view text, char quote) {
  std::string out(1, quote);
  out += text;
  out += quote;
  return out;
}

// Meant for rows with a property; describers of rows whose property is empty build their text
// without it.
std::string declaration(const FieldSpec& spec, const std::string& value) {
  return std::string(spec.property) + ": " + value;
}

// The stored value, and its text in the listing: decimal, or hexadecimal with hexDigits.
void store(Shown& out, std::int64_t value, int hexDigits = 0) {
  // 64 bits hold both kinds of field unchanged: a signed word keeps its sign, and a 32-bit colour
  // with its top bit set stays positive.
  out.value = value;
  out.text = hexDigits != 0 ? hex(static_cast<std::uint32_t>(value), hexDigits) : std::to_string(value);
}
// These readers fix the width and sign of the read: the word 0xFFF6 is -10 through signedWord and
// 65526 through unsignedWord. Most of the describers below call one first for the raw number, then
// add the CSS text.
void signedWord(const Header& h, const FieldSpec& spec, Shown& out) { store(out, h.i16(spec.offset)); }
void unsignedWord(const Header& h, const FieldSpec& spec, Shown& out) { store(out, h.u16(spec.offset)); }
void hexWord(const Header& h, const FieldSpec& spec, Shown& out) { store(out, h.u16(spec.offset), 4); }
void byteField(const Header& h, const FieldSpec& spec, Shown& out) { store(out, h.u8(spec.offset)); }
void colorField(const Header& h, const FieldSpec& spec, Shown& out) { store(out, h.u32(spec.offset), 8); }

// The listing keeps the stored number and only the CSS text is converted. A twip is a twentieth of
// a point, so 240 stands for 12 points.
void twips(const Header& h, const FieldSpec& spec, Shown& out) {
  signedWord(h, spec, out);
  out.css = declaration(spec, twipsAsPoints(h.i16(spec.offset)));
}
// Read unsigned, so that a value above 32767 does not turn negative.
void unsignedTwips(const Header& h, const FieldSpec& spec, Shown& out) {
  unsignedWord(h, spec, out);
  out.css = declaration(spec, twipsAsPoints(h.u16(spec.offset)));
}

// The height is stored negated, so the sign is turned for CSS: -240 becomes 240 twips, 12 points.
// Widening before the negation leaves room for 32768, which 16 bits cannot hold. Zero means that
// no size is given.
void fontHeight(const Header& h, const FieldSpec& spec, Shown& out) {
  signedWord(h, spec, out);
  const std::int16_t height = h.i16(spec.offset);
  out.css = height == 0 ? "no font size" : declaration(spec, twipsAsPoints(-std::int64_t{height}));
}

// The two weights with a CSS keyword are shown by it and others by number, so 600 gives
// "font-weight: 600". Zero is no weight at all, not a weight of 0.
void fontWeight(const Header& h, const FieldSpec& spec, Shown& out) {
  signedWord(h, spec, out);
  const std::int16_t weight = h.i16(spec.offset);
  out.css = weight == 0     ? "no font weight"
            : weight == 700 ? declaration(spec, "bold")
            : weight == 400 ? declaration(spec, "normal")
                            : declaration(spec, std::to_string(weight));
}

void italicFlag(const Header& h, const FieldSpec& spec, Shown& out) {
  byteField(h, spec, out);
  out.css = declaration(spec, h.u8(spec.offset) != 0 ? "italic" : "normal");
}

// underline and strikeOut: not 0 is the decoration, 0 its absence.
void decorationFlag(const Header& h, const FieldSpec& spec, Shown& out) {
  // Both decoration rows have the same property, so the row's offset tells them apart. Any offset
  // other than kUnderline is worded as line-through.
  byteField(h, spec, out);
  const std::string word = spec.offset == rec::kUnderline ? "underline" : "line-through";
  out.css = h.u8(spec.offset) != 0 ? declaration(spec, word) : "no " + word;
}

// The field has a fixed size and its name ends at the first NUL. A name that fills the field has
// none and is kept whole. The value is the name without quotes; the listing puts it in double
// quotes and the CSS text in single ones.
void faceName(const Header& h, const FieldSpec& spec, Shown& out) {
  std::string bytes(rec::kFaceNameBytes, '\0');
  h.view().copyTo(spec.offset, rec::kFaceNameBytes, bytes.data());
  bytes.resize(bytes.find('\0') == std::string::npos ? bytes.size() : bytes.find('\0'));
  out.value = escapedBytes(bytes);
  out.text = quoted(escapedBytes(bytes), '"');
  out.css = declaration(spec, quoted(escapedBytes(bytes), '\''));
}

void faceNameWide(const Header& h, const FieldSpec& spec, Shown& out) {
  std::u16string units;
  // The size is in bytes, hence half as many units at offsets two apart. Reading ends at the first
  // zero unit or at the end of the field, so a name without a terminator does not run into the
  // next field.
  for (std::size_t i = 0; i < rec::kFaceNameWideBytes / 2; ++i) {
    const char16_t unit = h.u16(spec.offset + 2 * i);
    if (unit == 0) break;
    units.push_back(unit);
  }
  const std::string text = utf8FromUtf16(units);
  out.value = text;
  out.text = quoted(text, '"');
  out.css = declaration(spec, quoted(text, '\''));
}

void textColor(const Header& h, const FieldSpec& spec, Shown& out) {
  colorField(h, spec, out);
  // The automatic colour is a marker and not a colour to convert, so it is compared before
  // colorText is called. The value and listing still show the stored number.
  const std::uint32_t color = h.u32(spec.offset);
  out.css = color == rec::kAutomaticTextColor ? "automatic colour" : declaration(spec, colorText(color));
}

void backColor(const Header& h, const FieldSpec& spec, Shown& out) {
  colorField(h, spec, out);
  // Two different stored values both mean that there is no background; the listing still tells
  // which one it was.
  const std::uint32_t color = h.u32(spec.offset);
  out.css = color == rec::kNoBackColor || color == rec::kNoBackColorAlt ? "no background"
                                                                        : declaration(spec, colorText(color));
}

// The separator goes between parts only: the first part added to an empty text gets none.
void appendPart(std::string& text, std::string_view part, std::string_view separator = "; ") {
  if (!text.empty()) text += separator;
  text += part;
}

// Bits 14-15 are the alignment (mask bit 0x1), bits 0-13 breaks and widows (mask bit 0x100000).
void paraFlags(const Header& h, const FieldSpec& spec, Shown& out) {
  hexWord(h, spec, out);
  const std::uint16_t flags = h.u16(spec.offset);
  // Either mask bit is enough to show this row, so the mask is read again here and only the half
  // of the word that it covers is described.
  const std::uint32_t mask = h.u32(rec::kParaAttrMask);
  std::string css;
  if (mask & rec::parabit::kAlignment) {
    static constexpr const char* alignments[] = {"left", "right", "center", "justify"};
    // The two top bits become an index from 0 to 3, which the four names cover: flags of 0x8000
    // give 2, "center".
    appendPart(css, std::string("text-align: ") + alignments[(flags & rec::paraflag::kAlignmentMask) >> 14]);
  }
  if (mask & rec::parabit::kParaFlagBits) {
    struct Bit {
      std::uint16_t bit;
      const char* meaning;
    };
    static constexpr Bit bits[] = {
        {rec::paraflag::kKeepTogether, "page-break-inside: avoid"},
        {rec::paraflag::kKeepWithNext, "page-break-after: avoid"},
        {rec::paraflag::kBreakBefore, "page-break-before: always"},
        {rec::paraflag::kWidows2, "widows: 2; orphans: 2"},
        {rec::paraflag::kWidows3, "widows: 3; orphans: 3"},
        {rec::paraflag::kWidows4, "widows: 4; orphans: 4"},
    };
    // Gathers the bits the table explains, whether set or not, so that what remains can be
    // reported below.
    std::uint16_t known = 0;
    for (const Bit& b : bits) {
      known |= b.bit;
      if (flags & b.bit) appendPart(css, b.meaning);
    }
    // Set bits without a meaning in the table are shown in hexadecimal instead of being dropped.
    // 0x3FFF keeps the alignment bits out of them, as those belong to the other mask bit.
    const std::uint16_t other = flags & 0x3FFF & static_cast<std::uint16_t>(~known);
    if (other != 0) appendPart(css, "other bits " + hex(other, 4));
  }
  // An alignment always adds text, so this is empty only when the alignment bit is clear in the
  // mask and none of bits 0-13 is set.
  out.css = css.empty() ? "no break or widow bits" : css;
}

void lineSpacing(const Header& h, const FieldSpec& spec, Shown& out) {
  const std::uint16_t spacing = h.u16(spec.offset);
  // One word has two meanings. With this bit set the remaining bits are a height in twips, and the
  // word is listed in hexadecimal because it mixes flag and number. Without it the word is a
  // percentage: 120 gives "120%", and 0 means no spacing.
  if (spacing & rec::linespacing::kExactLineHeight) {
    hexWord(h, spec, out);
    out.css = declaration(spec, twipsAsPoints(spacing & rec::linespacing::kExactTwipsMask)) + " (exact)";
  } else {
    unsignedWord(h, spec, out);
    out.css = spacing == 0 ? "no line spacing" : declaration(spec, std::to_string(spacing) + "%");
  }
}

void frameFlags(const Header& h, const FieldSpec& spec, Shown& out) {
  hexWord(h, spec, out);
  const std::uint16_t flags = h.u16(spec.offset);
  static constexpr std::pair<std::uint16_t, const char*> sides[] = {{rec::frameflag::kLeft, "left"},
                                                                    {rec::frameflag::kTop, "top"},
                                                                    {rec::frameflag::kRight, "right"},
                                                                    {rec::frameflag::kBottom, "bottom"}};
  // The side bits decide whether there is a frame. Left and top with the double bit give
  // "border-style: double (left top)", while the double bit without a side still reads as no frame
  // lines.
  std::string lines;
  for (const auto& [bit, side] : sides) {
    if (flags & bit) appendPart(lines, side, " ");
  }
  if (lines.empty()) {
    out.css = "no frame lines";
  } else {
    out.css = declaration(spec, flags & rec::frameflag::kDoubleLine ? "double" : "solid") + " (" + lines + ")";
  }
}

void listType(const Header& h, const FieldSpec& spec, Shown& out) {
  unsignedWord(h, spec, out);
  static constexpr const char* types[] = {"none",        "bullet",      "decimal",    "lower-alpha",
                                          "upper-alpha", "upper-roman", "lower-roman"};
  const std::uint16_t type = h.u16(spec.offset);
  // Types count from 1, so 3 picks entry 2, "decimal". The range test keeps 0 and values above 7
  // from indexing outside the table, and its upper limit has to follow the table's length.
  out.css = type >= 1 && type <= 7 ? declaration(spec, types[type - 1]) : "unknown list type";
}

void bulletChar(const Header& h, const FieldSpec& spec, Shown& out) {
  byteField(h, spec, out);
  const std::uint8_t code = h.u8(spec.offset);
  // Only these three codes have a CSS keyword; another code is shown by its number and without a
  // property.
  out.css = code == rec::bullet::kDisc     ? declaration(spec, "disc")
            : code == rec::bullet::kCircle ? declaration(spec, "circle")
            : code == rec::bullet::kSquare ? declaration(spec, "square")
                                           : "bullet character " + std::to_string(code);
}

// These rows have no CSS property, so the CSS text is a fixed phrase and the number appears only
// in the listing.
void numbering(const Header& h, const FieldSpec& spec, Shown& out) {
  unsignedWord(h, spec, out);
  out.css = "numbering attribute";
}
void signedNumbering(const Header& h, const FieldSpec& spec, Shown& out) {
  signedWord(h, spec, out);
  out.css = "numbering attribute";
}
// Printable ASCII is shown beside its number, so 46 gives "numbering character 46 '.'". Control
// characters, 0x7F and codes above it get the number alone, which keeps the line readable. The
// wide parameter serves both the byte and the word fields.
void characterCode(std::uint32_t code, Shown& out) {
  out.css = "numbering character " + std::to_string(code);
  if (code >= 0x20 && code < 0x7F) {
    out.css += ' ';
    out.css += quoted(std::string(1, static_cast<char>(code)), '\'');
  }
}
void numberingByte(const Header& h, const FieldSpec& spec, Shown& out) {
  byteField(h, spec, out);
  characterCode(h.u8(spec.offset), out);
}
void numberingCharacter(const Header& h, const FieldSpec& spec, Shown& out) {
  unsignedWord(h, spec, out);
  characterCode(h.u16(spec.offset), out);
}

// Rows are shown in this order. The describer decides how many bytes are read at the offset and
// with which sign, so the two must match the field. Rows may share a mask bit: both face names
// appear, or neither does.
constexpr FieldSpec kFields[] = {
    {"fontHeight", rec::kFontHeight, Mask::Char, rec::charbit::kFontHeight, "font-size", fontHeight},
    {"fontWeight", rec::kFontWeight, Mask::Char, rec::charbit::kFontWeight, "font-weight", fontWeight},
    {"italic", rec::kItalic, Mask::Char, rec::charbit::kItalic, "font-style", italicFlag},
    {"underline", rec::kUnderline, Mask::Char, rec::charbit::kUnderline, "text-decoration", decorationFlag},
    {"strikeOut", rec::kStrikeOut, Mask::Char, rec::charbit::kStrikeOut, "text-decoration", decorationFlag},
    {"faceName", rec::kFaceName, Mask::Char, rec::charbit::kFaceName, "font-family", faceName},
    {"faceNameWide", rec::kFaceNameWide, Mask::Char, rec::charbit::kFaceName, "font-family", faceNameWide},
    {"textColor", rec::kTextColor, Mask::Char, rec::charbit::kTextColor, "color", textColor},
    {"backColor", rec::kBackColor, Mask::Char, rec::charbit::kBackColor, "background-color", backColor},
    {"paraFlags", rec::kParaFlags, Mask::Para, rec::parabit::kAlignment | rec::parabit::kParaFlagBits, "", paraFlags},
    {"leftIndent", rec::kLeftIndent, Mask::Para, rec::parabit::kLeftIndent, "margin-left", twips},
    {"rightIndent", rec::kRightIndent, Mask::Para, rec::parabit::kRightIndent, "margin-right", twips},
    {"firstIndent", rec::kFirstIndent, Mask::Para, rec::parabit::kFirstIndent, "text-indent", twips},
    {"spaceBefore", rec::kSpaceBefore, Mask::Para, rec::parabit::kSpaceBefore, "margin-top", twips},
    {"spaceAfter", rec::kSpaceAfter, Mask::Para, rec::parabit::kSpaceAfter, "margin-bottom", twips},
    {"lineSpacing", rec::kLineSpacing, Mask::Para, rec::parabit::kLineSpacing, "line-height", lineSpacing},
    {"frameFlags", rec::kFrameFlags, Mask::Para, rec::parabit::kFrameFlags, "border-style", frameFlags},
    {"frameLineWidth", rec::kFrameLineWidth, Mask::Para, rec::parabit::kFrameLineWidth, "border-width", unsignedTwips},
    {"frameDistance", rec::kFrameDistance, Mask::Para, rec::parabit::kFrameDistance, "padding", unsignedTwips},
    {"listType", rec::kListType, Mask::Para, rec::parabit::kListType, "list-style-type", listType},
    {"listWordA", rec::kListWordA, Mask::Para, rec::parabit::kListWordA, "", numbering},
    {"listByteA", rec::kListByteA, Mask::Para, rec::parabit::kListByteA, "", numberingByte},
    {"listWordB", rec::kListWordB, Mask::Para, rec::parabit::kListWordB, "", numbering},
    {"listWordC", rec::kListWordC, Mask::Para, rec::parabit::kListWordC, "", numbering},
    {"listWordD", rec::kListWordD, Mask::Para, rec::parabit::kListWordD, "", numbering},
    {"listWordE", rec::kListWordE, Mask::Para, rec::parabit::kListWordE, "", numberingCharacter},
    {"bulletChar", rec::kBulletChar, Mask::Para, rec::parabit::kBulletChar, "list-style-type", bulletChar},
    {"listWordF", rec::kListWordF, Mask::Para, rec::parabit::kListWordF, "", signedNumbering},
};

}  // namespace

// Zero has a word of its own, apart from kinds that are not known; describeRecord keeps the number
// too, so an unknown kind can still be identified.
std::string kindWord(std::uint16_t kind) {
  switch (kind) {
    case 0:
      return "none";
    case rec::kParagraphStyle:
      return "paragraph";
    case rec::kCharacterStyle:
      return "character";
    default:
      return "unknown";
  }
}

// Copies the fixed header fields first, since the two masks read here select which rows of kFields
// are shown. The attribute items follow in the record's own order.
RecordDescription describeRecord(const orv::recordblock::Record& record) {
  const Header& h = record.header;
  RecordDescription d;
  d.name = utf8FromUtf16(record.name);
  d.offset = record.offset;
  d.recordSize = h.u32(rec::kRecordSize);
  d.styleKind = h.u16(rec::kStyleKind);
  d.kind = kindWord(d.styleKind);
  // Read signed, so a stored 0xFFFF appears as -1 and not as 65535.
  d.basedOn = h.i16(rec::kBasedOn);
  d.charAttrMask = h.u32(rec::kCharAttrMask);
  d.paraAttrMask = h.u32(rec::kParaAttrMask);
  for (const FieldSpec& spec : kFields) {
    const std::uint32_t mask = spec.mask == Mask::Char ? d.charAttrMask : d.paraAttrMask;
    // A field whose bits are all clear is left out whatever its bytes hold; one set bit of several
    // is enough to show it.
    if ((mask & spec.bits) == 0) continue;
    Shown shown;
    shown.name = spec.name;
    // The describer fills in the value, the listing text and the CSS text; the name is set here
    // because describers do not touch it.
    spec.describe(h, spec, shown);
    d.fields.push_back(std::move(shown));
  }
  // Items are not subject to the masks, so each one is described.
  for (const auto& item : record.items) d.items.push_back(describeItem(item));
  return d;
}

}  // namespace orvtool
