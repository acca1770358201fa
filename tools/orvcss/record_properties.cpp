/*
 * Works out which CSS properties a record carries, and answers whether a property written in a
 * source rule is among them. The set is gathered from the two attribute masks, from the flag words
 * those masks make valid, and from the items with their cell blocks. Shorthands stay out of the
 * gathering from masks and cell blocks, which add longhand names, and are resolved only when the
 * question is asked. The caller therefore builds the set once per record and can then test many
 * declarations against it.
 */
#include "orvcss/record_properties.h"

#include <initializer_list>

#include "hostformat/cell_block.h"
#include "orvcss/record_description.h"

namespace orvtool {
namespace {

namespace rec = orv::record;
namespace rb = orv::recordblock;
namespace cb = orv::cellblock;
using Names = std::initializer_list<std::string_view>;

// Names only refers to its strings and does not own them, so a Shorthand filled from braces
// belongs in a static table like the one below.
struct Shorthand {
  std::string_view name;
  Names longhands;
};

// The shorthands the reader expands, with the longhands they can give.
const Shorthand kShorthands[] = {
    {"background", {"background-color"}},
    {"border",
     {"border-top-width", "border-right-width", "border-bottom-width", "border-left-width", "border-top-style",
      "border-right-style", "border-bottom-style", "border-left-style", "border-top-color", "border-right-color",
      "border-bottom-color", "border-left-color"}},
    {"border-top", {"border-top-width", "border-top-style", "border-top-color"}},
    {"border-right", {"border-right-width", "border-right-style", "border-right-color"}},
    {"border-bottom", {"border-bottom-width", "border-bottom-style", "border-bottom-color"}},
    {"border-left", {"border-left-width", "border-left-style", "border-left-color"}},
    {"border-color", {"border-top-color", "border-right-color", "border-bottom-color", "border-left-color"}},
    {"border-style", {"border-top-style", "border-right-style", "border-bottom-style", "border-left-style"}},
    {"border-width", {"border-top-width", "border-right-width", "border-bottom-width", "border-left-width"}},
    {"margin", {"margin-top", "margin-right", "margin-bottom", "margin-left"}},
    {"padding", {"padding-top", "padding-right", "padding-bottom", "padding-left"}},
    {"font", {"font-style", "font-variant", "font-weight", "font-size", "line-height", "font-family"}},
    {"list-style", {"list-style-type", "list-style-position", "list-style-image"}},
};

// The properties are added when any bit of the value is set, so one row may join several bits, as
// the widows row does.
struct Bit {
  std::uint32_t bit;
  Names properties;
};

// Underline and strikeOut both add text-decoration. The set holds it once, and either bit is
// enough for the property to count as carried.
const Bit kCharBits[] = {
    {rec::charbit::kFaceName, {"font-family"}},      {rec::charbit::kFontHeight, {"font-size"}},
    {rec::charbit::kFontWeight, {"font-weight"}},    {rec::charbit::kItalic, {"font-style"}},
    {rec::charbit::kUnderline, {"text-decoration"}}, {rec::charbit::kStrikeOut, {"text-decoration"}},
    {rec::charbit::kTextColor, {"color"}},           {rec::charbit::kBackColor, {"background-color"}},
};

// kParaFlagBits and kFrameFlags have no row because they only say that another word is valid. What
// that word gives depends on its own bits, which carriedProperties reads separately.
const Bit kParaBits[] = {
    {rec::parabit::kAlignment, {"text-align"}},
    {rec::parabit::kLeftIndent, {"margin-left"}},
    {rec::parabit::kRightIndent, {"margin-right"}},
    {rec::parabit::kFirstIndent, {"text-indent"}},
    {rec::parabit::kSpaceBefore, {"margin-top"}},
    {rec::parabit::kSpaceAfter, {"margin-bottom"}},
    {rec::parabit::kLineSpacing, {"line-height"}},
    // The frame's common line width stands for the width and style of every side; it has
    // no colour.
    {rec::parabit::kFrameLineWidth,
     {"border-top-width", "border-right-width", "border-bottom-width", "border-left-width", "border-top-style",
      "border-right-style", "border-bottom-style", "border-left-style"}},
    {rec::parabit::kListType, {"list-style-type"}},
};

// paraFlags bits 0-13, under mask bit 0x100000.
const Bit kParaFlagBits[] = {
    {rec::paraflag::kKeepTogether, {"page-break-inside"}},
    {rec::paraflag::kKeepWithNext, {"page-break-after"}},
    {rec::paraflag::kBreakBefore, {"page-break-before"}},
    {rec::paraflag::kWidows2 | rec::paraflag::kWidows3 | rec::paraflag::kWidows4, {"widows", "orphans"}},
};

// Sides in the order of the cell block's slots and mask bits: left, top, right, bottom.
constexpr std::string_view kSideWidth[] = {"border-left-width", "border-top-width", "border-right-width",
                                           "border-bottom-width"};
// The four side tables are read with one common index, so a change of order must be made in all of
// them and in kSideBits.
constexpr std::string_view kSideStyle[] = {"border-left-style", "border-top-style", "border-right-style",
                                           "border-bottom-style"};
constexpr std::string_view kSideColor[] = {"border-left-color", "border-top-color", "border-right-color",
                                           "border-bottom-color"};
constexpr std::string_view kSidePadding[] = {"padding-left", "padding-top", "padding-right", "padding-bottom"};

// The value may be a mask or a flag word. N is deduced, so each table is walked to its end without
// a separate count.
template <std::size_t N>
void addBits(PropertySet& out, std::uint32_t value, const Bit (&bits)[N]) {
  for (const Bit& b : bits) {
    if (value & b.bit) out.insert(b.properties.begin(), b.properties.end());
  }
}

// The constants name the bit of the first side, left, and the shift moves on to the others: side 2
// tests the bit for right. Width and style share one bit, while padding and colour have bits of
// their own.
void addCell(PropertySet& out, orv::ByteView cell) {
  const std::uint32_t mask = cell.u32(cb::kMask);
  for (std::size_t side = 0; side < cb::kSideCount; ++side) {
    // A side is given by a width or a style.
    if (mask & (cb::kBorderGiven << side)) out.insert({kSideWidth[side], kSideStyle[side]});
    if (mask & (cb::kPaddingGiven << side)) out.insert(kSidePadding[side]);
    if (mask & (cb::kBorderColorGiven << side)) out.insert(kSideColor[side]);
  }
  // Background and vertical alignment have a single bit for the whole cell, so they stay outside
  // the loop.
  if (mask & cb::kBackgroundGiven) out.insert("background-color");
  if (mask & cb::kVerticalAlignGiven) out.insert("vertical-align");
}

// Adds width and style for the sides whose line is drawn, and no colour. kSideBits puts the frame
// bits in the order of the name tables, so the same index fits both.
void addFrameSides(PropertySet& out, std::uint16_t frameFlags) {
  // The frame line of each cell-block side.
  constexpr std::uint16_t kSideBits[] = {rec::frameflag::kLeft, rec::frameflag::kTop, rec::frameflag::kRight,
                                         rec::frameflag::kBottom};
  for (std::size_t side = 0; side < cb::kSideCount; ++side) {
    if (frameFlags & kSideBits[side]) out.insert({kSideWidth[side], kSideStyle[side]});
  }
}

}  // namespace

// Each step only inserts, so the order does not matter, and a property found in both a header
// field and an item appears once.
PropertySet carriedProperties(const rb::Record& record) {
  const rec::Header& h = record.header;
  PropertySet out;
  addBits(out, h.u32(rec::kCharAttrMask), kCharBits);
  const std::uint32_t paraMask = h.u32(rec::kParaAttrMask);
  addBits(out, paraMask, kParaBits);
  // The flag word counts only under its mask bit; without it, bits left in the word would mark
  // declarations as kept that the record does not give. The frame flags below follow the same
  // rule.
  if (paraMask & rec::parabit::kParaFlagBits) addBits(out, h.u16(rec::kParaFlags), kParaFlagBits);
  if (paraMask & rec::parabit::kFrameFlags) addFrameSides(out, h.u16(rec::kFrameFlags));
  for (const rb::Item& item : record.items) {
    if (item.kind == rec::item::kColorAlpha) {
      out.insert({"color", "background-color"});  // the alpha of either colour
    } else if (const char* attribute = itemAttribute(item.kind)) {
      out.insert(attribute);
    }
    // Not part of the chain above: a cell block is recognised by the item's size, whatever its
    // kind, and adds its properties to the one the kind may already have given.
    if (item.size == rb::kCellItemSize) addCell(out, item.payload);
  }
  return out;
}

// A shorthand counts as carried as soon as one of its longhands is: margin is kept when only
// margin-top was stored, and font when only line-height was. Names are compared exactly, case
// included.
bool reachedRecord(std::string_view property, const PropertySet& carried) {
  for (const Shorthand& shorthand : kShorthands) {
    if (shorthand.name != property) continue;
    for (std::string_view longhand : shorthand.longhands) {
      if (carried.count(longhand)) return true;
    }
    // A listed shorthand is decided by its longhands alone, so the search ends here and does not
    // go on to look for the shorthand's own name in the set.
    return false;
  }
  return carried.count(property) != 0;
}

}  // namespace orvtool
