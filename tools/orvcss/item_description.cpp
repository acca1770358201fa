// Attribute items: what each kind carries, and the cell block of a table-like style.
#include <string_view>

#include "hostformat/cell_block.h"
#include "orvcss/record_description.h"
#include "orvcss/text_format.h"

namespace orvtool {
namespace {

namespace rec = orv::record;
namespace rb = orv::recordblock;

// The words of the codes that display, white-space, position, float and page-break items
// carry in itemValue.
std::string codeWord(std::uint32_t code) {
  // The attributes share one numbering, so 21 reads "none" whether display or float carries it.
  // Codes 24 and 32 have no entry and come out as "unknown code 24" and "unknown code 32".
  static constexpr std::pair<std::uint32_t, const char*> words[] = {
      {6, "inline"},
      {7, "block"},
      {8, "run-in"},
      {9, "compact"},
      {10, "marker"},
      {11, "table"},
      {12, "inline-table"},
      {13, "table-row-group"},
      {14, "table-header-group"},
      {15, "table-footer-group"},
      {16, "table-row"},
      {17, "table-column-group"},
      {18, "table-column"},
      {19, "table-cell"},
      {20, "table-caption"},
      {21, "none"},
      {22, "hidden"},
      {23, "list-item"},
      {25, "normal"},
      {26, "pre"},
      {27, "nowrap"},
      {28, "static"},
      {29, "relative"},
      {30, "absolute"},
      {31, "fixed"},
      {33, "right"},
      {34, "left"},
      {35, "always"},
      {36, "avoid"},
      {37, "auto"},
  };
  for (const auto& [value, word] : words) {
    if (value == code) return word;
  }
  return "unknown code " + std::to_string(code);
}

// The form decides two things in describeItem: which payloadType the item must have, and which
// bytes of its payload are then read.
enum class Form {
  Code,     // the code in itemValue, no payload
  Measure,  // a 32-bit payload whose unit itemValue gives
  Integer,  // a 32-bit payload
  Fraction  // one byte, 0 to 255 for 0 to 1
};

// Ties an item kind to the name it is listed under and to the way its value is read.
struct ItemSpec {
  std::uint32_t kind;
  const char* attribute;
  Form form;
};

// itemSpec takes the first row that matches, so a kind belongs here once. A kind without a row is
// still listed, under its number and without a reading of its value.
constexpr ItemSpec kItems[] = {
    {rec::item::kDisplay, "display", Form::Code},
    {rec::item::kRelativeFontSize, "font-size", Form::Measure},
    {rec::item::kMarginLeft, "margin-left", Form::Measure},
    {rec::item::kMarginTop, "margin-top", Form::Measure},
    {rec::item::kMarginRight, "margin-right", Form::Measure},
    {rec::item::kMarginBottom, "margin-bottom", Form::Measure},
    {rec::item::kWhiteSpace, "white-space", Form::Code},
    {rec::item::kWidth, "width", Form::Measure},
    {rec::item::kRelativeTextIndent, "text-indent", Form::Measure},
    {rec::item::kPosition, "position", Form::Code},
    {rec::item::kTop, "top", Form::Measure},
    {rec::item::kLeft, "left", Form::Measure},
    {rec::item::kRight, "right", Form::Measure},
    {rec::item::kBottom, "bottom", Form::Measure},
    {rec::item::kHeight, "height", Form::Measure},
    {rec::item::kFloat, "float", Form::Code},
    {rec::item::kPageBreakAfter, "page-break-after", Form::Code},
    {rec::item::kPageBreakBefore, "page-break-before", Form::Code},
    {rec::item::kZIndex, "z-index", Form::Integer},
    {rec::item::kOpacity, "opacity", Form::Fraction},
    {rec::item::kColorAlpha, "colour alpha", Form::Fraction},
};

// A linear search. The result points into kItems, so it stays valid for the whole run; nullptr
// means the kind has no row.
const ItemSpec* itemSpec(std::uint32_t kind) {
  for (const ItemSpec& spec : kItems) {
    if (spec.kind == kind) return &spec;
  }
  return nullptr;
}

// For Form::Measure items itemValue is not the quantity but the unit of the payload. The text
// keeps the stored number, while the css form is converted.
void measure(const rb::Item& item, std::int32_t payload, ItemDescription& d) {
  switch (item.value) {
    case rec::item::kTwips:
      d.unit = "twips";
      d.shown.text = std::to_string(payload) + " twips";
      d.shown.css = twipsAsPoints(payload);
      break;
    case rec::item::kHundredthsOfEm:
      d.unit = "em/100";
      d.shown.text = std::to_string(payload) + " em/100";
      // Dividing by 100.0 keeps the fraction: a payload of 125 becomes 1.25, where integer
      // division would give 1.
      d.shown.css = formatNumber(payload / 100.0) + "em";
      break;
    case rec::item::kPercent:
      d.unit = "percent";
      d.shown.text = std::to_string(payload) + " %";
      d.shown.css = std::to_string(payload) + "%";
      break;
    default:
      // For a unit code not listed above d.unit stays unset, so the JSON listing leaves "unit"
      // out; the raw number is still shown.
      d.shown.text = std::to_string(payload);
      d.shown.css = "unknown unit " + std::to_string(item.value);
  }
}

// Also fixes how many bytes describeCell reads at the slot's offset: two signed for Twips, four
// for Color, one for VerticalAlign.
enum class SlotForm { Twips, Color, VerticalAlign };

struct SlotSpec {
  const char* name;
  std::size_t offset;
  SlotForm form;
  std::uint32_t bit;  // in the cell mask
};

namespace cb = orv::cellblock;

// The side is used twice: `at` turns it into the slot's offset, and it shifts the first bit of a
// group to the bit of that side. With a first bit of 0x10, the side numbered 2 would be marked by
// 0x40. The four sides of a property therefore need neighbouring mask bits in the order of the
// Side numbers.
constexpr SlotSpec sideSlot(const char* name, std::size_t (*at)(std::size_t), SlotForm form, cb::MaskBit bit,
                            cb::Side side) {
  return {name, at(side), form, std::uint32_t{bit} << side};
}

// Slots are listed in the order of these rows, in the text and in the JSON alike, so moving a row
// changes the output.
constexpr SlotSpec kCellSlots[] = {
    sideSlot("border-left-width", cb::borderWidthAt, SlotForm::Twips, cb::kBorderGiven, cb::kLeftSide),
    sideSlot("border-top-width", cb::borderWidthAt, SlotForm::Twips, cb::kBorderGiven, cb::kTopSide),
    sideSlot("border-right-width", cb::borderWidthAt, SlotForm::Twips, cb::kBorderGiven, cb::kRightSide),
    sideSlot("border-bottom-width", cb::borderWidthAt, SlotForm::Twips, cb::kBorderGiven, cb::kBottomSide),
    sideSlot("padding-left", cb::paddingAt, SlotForm::Twips, cb::kPaddingGiven, cb::kLeftSide),
    sideSlot("padding-top", cb::paddingAt, SlotForm::Twips, cb::kPaddingGiven, cb::kTopSide),
    sideSlot("padding-right", cb::paddingAt, SlotForm::Twips, cb::kPaddingGiven, cb::kRightSide),
    sideSlot("padding-bottom", cb::paddingAt, SlotForm::Twips, cb::kPaddingGiven, cb::kBottomSide),
    {"background-color", cb::kBackground, SlotForm::Color, cb::kBackgroundGiven},
    {"vertical-align", cb::kVerticalAlign, SlotForm::VerticalAlign, cb::kVerticalAlignGiven},
    sideSlot("border-left-color", cb::borderColorAt, SlotForm::Color, cb::kBorderColorGiven, cb::kLeftSide),
    sideSlot("border-top-color", cb::borderColorAt, SlotForm::Color, cb::kBorderColorGiven, cb::kTopSide),
    sideSlot("border-right-color", cb::borderColorAt, SlotForm::Color, cb::kBorderColorGiven, cb::kRightSide),
    sideSlot("border-bottom-color", cb::borderColorAt, SlotForm::Color, cb::kBorderColorGiven, cb::kBottomSide),
};

// Reads every slot at its fixed offset, whether the mask marks it or not, and leaves it to `given`
// to tell the two apart. The block must therefore hold a whole cell; describeItem makes sure of
// that by the item's size.
CellBlock describeCell(orv::ByteView block) {
  CellBlock cell;
  cell.mask = block.u32(cb::kMask);
  for (const SlotSpec& spec : kCellSlots) {
    Shown slot;
    slot.name = spec.name;
    // Set to true or false for each slot, never left empty, so the listings can tell "not given"
    // from a value to which the question does not apply.
    slot.given = (cell.mask & spec.bit) != 0;
    switch (spec.form) {
      case SlotForm::Twips:
        slot.value = block.i16(spec.offset);
        slot.text = std::to_string(block.i16(spec.offset));
        slot.css = twipsAsPoints(block.i16(spec.offset));
        break;
      case SlotForm::Color: {
        const std::uint32_t color = block.u32(spec.offset);
        slot.value = color;
        slot.text = hex(color, 8);
        // Border colours share this form, so the two values for no background read as "none" there
        // too. The value and text keep the stored number.
        slot.css = color == rec::kNoBackColor || color == rec::kNoBackColorAlt ? "none" : colorText(color);
        break;
      }
      case SlotForm::VerticalAlign: {
        // By VerticalAlign.
        static constexpr const char* alignments[] = {"top", "middle", "bottom"};
        const std::uint8_t align = block.u8(spec.offset);
        slot.value = align;
        slot.text = std::to_string(align);
        // The comparison keeps the index within the three words: 2 gives "bottom", while 3 is
        // listed as unknown with its number kept in value.
        slot.css = align < 3 ? alignments[align] : "unknown alignment";
        break;
      }
    }
    cell.slots.push_back(std::move(slot));
  }
  return cell;
}

}  // namespace

// nullptr tells the caller that the kind has no attribute name here.
const char* itemAttribute(std::uint32_t kind) {
  const ItemSpec* spec = itemSpec(kind);
  return spec != nullptr ? spec->attribute : nullptr;
}

// Copies the item's header first, then refines the shown value as far as the item can be
// understood. An unknown kind or an unexpected payload type ends the work early with an
// explanation in css, not with an error, so an odd item still gets its line in the listing.
ItemDescription describeItem(const rb::Item& item) {
  ItemDescription d;
  d.offset = item.offset;
  d.size = item.size;
  d.kind = item.kind;
  d.value = item.value;
  d.payloadType = item.payloadType;
  // The starting values, which remain for codes, unknown kinds and mismatched payloads. Measures,
  // integers and fractions replace them with the payload below.
  d.shown.value = item.value;
  d.shown.text = std::to_string(item.value);

  const ItemSpec* spec = itemSpec(item.kind);
  if (!spec) {
    d.shown.name = "item kind " + std::to_string(item.kind);
    d.shown.css = "not an attribute the filter writes";
    return d;
  }
  d.shown.name = spec->attribute;

  const bool wantsInteger = spec->form == Form::Measure || spec->form == Form::Integer;
  const bool wantsByte = spec->form == Form::Fraction;
  // Checked before any payload is read: the reads of i32(0) and u8(0) below rely on the item
  // having declared a payload of that type.
  const bool fits = wantsInteger ? item.payloadType == rec::item::kInt32Payload
                    : wantsByte  ? item.payloadType == rec::item::kBytePayload
                                 : item.payloadType == rec::item::kNoPayload;
  if (!fits) {
    d.shown.css = "unexpected payloadType " + std::to_string(item.payloadType) + " for this kind";
    return d;
  }
  switch (spec->form) {
    case Form::Code:
      d.shown.css = codeWord(item.value);
      // An item with a cell block still has kNoPayload as its type, or it would not get here; its
      // size alone tells that the block follows. The test holds for any kind of Form::Code, not
      // just display.
      if (item.size == rb::kCellItemSize) d.cell = describeCell(item.payload);
      break;
    case Form::Measure:
      // The shown value becomes the payload, while d.value still holds itemValue, here the unit
      // code.
      d.shown.value = item.payload.i32(0);
      measure(item, item.payload.i32(0), d);
      break;
    case Form::Integer:
      d.shown.value = item.payload.i32(0);
      d.shown.text = std::to_string(item.payload.i32(0));
      d.shown.css = std::to_string(item.payload.i32(0));
      break;
    case Form::Fraction:
      d.shown.value = item.payload.u8(0);
      d.shown.text = std::to_string(item.payload.u8(0));
      // 255 gives 1 and 0 gives 0; 128 / 255.0 is about 0.502.
      d.shown.css = formatNumber(item.payload.u8(0) / 255.0, 3);
      break;
  }
  return d;
}

}  // namespace orvtool
