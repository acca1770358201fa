/*
 * Draws a style record as a fragment of HTML by turning its header fields and items into inline
 * CSS. sampleHtml picks the form by style kind: a run within a line for a character style, a
 * paragraph between neighbours or inside a table cell for a paragraph style, and a sentence
 * instead of a sample for other kinds. addParagraph, addCharacter and cellStyle collect the
 * declarations in Style objects, reading most header values only where a mask bit says they are
 * set. The order of declarations matters, because a relative measure is added after the absolute
 * one it overrides.
 */
#include "orvcss/preview_sample.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "hostformat/cell_block.h"
#include "orvcss/ansi_text.h"
#include "orvcss/html_text.h"
#include "orvcss/text_format.h"

namespace orvtool {
namespace {

namespace rec = orv::record;
namespace rb = orv::recordblock;
namespace cb = orv::cellblock;
using rec::Header;

constexpr const char* kParagraphText =
    "The quick brown fox jumps over the lazy dog, and the five boxing wizards jump quickly "
    "over the fence.";
constexpr const char* kSecondItemText = "A second paragraph of the same style.";

// The declarations of one element's style attribute.
class Style {
 public:
  // Appends without looking for an earlier declaration of the same property. In CSS the later of
  // two valid ones wins, and the callers count on that for font-size and text-indent.
  void add(std::string_view property, const std::string& value) {
    text_ += property;
    text_ += ": ";
    text_ += value;
    text_ += "; ";
  }
  bool empty() const { return text_.empty(); }
  // ` style="..."`, or nothing.
  std::string attribute() const { return text_.empty() ? "" : " style=\"" + htmlEscaped(text_) + "\""; }

 private:
  std::string text_;
};

// A point is 20 twips, so 240 twips give 12pt.
std::string points(double twips) { return formatNumber(twips / 20.0) + "pt"; }

// With several items of one kind the first one counts. The pointer aims into record.items, so it
// is good only while the record lives unchanged.
const rb::Item* findItem(const rb::Record& record, std::uint32_t kind) {
  for (const rb::Item& item : record.items) {
    if (item.kind == kind) return &item;
  }
  return nullptr;
}

// A measure item's payload in CSS units: twips, hundredths of an em, or percent.
std::optional<std::string> measure(const rb::Item* item) {
  // A missing item is accepted, so callers can pass the result of findItem straight in. The item's
  // value names the unit and its payload the amount: 150 in hundredths of an em gives 1.5em, 360
  // twips give 18pt. An unknown unit gives nothing, so no declaration is written.
  if (!item || item->payloadType != rec::item::kInt32Payload) return std::nullopt;
  const std::int32_t payload = item->payload.i32(0);
  switch (item->value) {
    case rec::item::kTwips:
      return points(payload);
    case rec::item::kHundredthsOfEm:
      return formatNumber(payload / 100.0) + "em";
    case rec::item::kPercent:
      return std::to_string(payload) + "%";
    default:
      return std::nullopt;
  }
}

std::optional<std::uint8_t> byteOf(const rb::Item* item) {
  if (!item || item->payloadType != rec::item::kBytePayload) return std::nullopt;
  return item->payload.u8(0);
}

// Red is in the lowest byte, then green, then blue: 0x00996633 with alpha 128 gives red 51, green
// 102, blue 153 and an opacity of about 0.502. Without an alpha colorText writes the colour.
std::string colorValue(std::uint32_t color, std::optional<std::uint8_t> alpha) {
  if (!alpha) return colorText(color);
  return "rgb(" + std::to_string(color & 0xFF) + " " + std::to_string((color >> 8) & 0xFF) + " " +
         std::to_string((color >> 16) & 0xFF) + " / " + formatNumber(*alpha / 255.0, 3) + ")";
}

std::string faceNameOf(const Header& h) {
  std::u16string wide;
  // The name ends at the first zero unit, or at the end of the field when it is filled to the last
  // unit. The ANSI field is read only when the wide one starts with zero.
  for (std::size_t i = 0; i < rec::kFaceNameWideBytes / 2; ++i) {
    const char16_t unit = h.u16(rec::kFaceNameWide + 2 * i);
    if (unit == 0) break;
    wide.push_back(unit);
  }
  if (!wide.empty()) return utf8FromUtf16(wide);
  std::string bytes(rec::kFaceNameBytes, '\0');
  h.view().copyTo(rec::kFaceName, rec::kFaceNameBytes, bytes.data());
  // find returns npos when there is no zero byte, and min then keeps the full length of the field.
  bytes.resize(std::min(bytes.find('\0'), bytes.size()));
  return utf8FromAnsi(bytes);
}

// The character attributes the mask says the style sets; the background goes to `back`,
// which is the text's own element for a run and a highlight inside a paragraph.
void addCharacter(const rb::Record& record, Style& text, Style& back) {
  // A mask bit that is set with a value of "off" still writes a declaration, such as font-style
  // normal, so that the sample does not just inherit. A height or weight of 0 is taken as not set,
  // whatever the mask says.
  const Header& h = record.header;
  const std::uint32_t mask = h.u32(rec::kCharAttrMask);
  if (mask & rec::charbit::kFaceName) {
    const std::string face = faceNameOf(h);
    if (!face.empty()) text.add("font-family", cssStringLiteral(face));
  }
  const std::int16_t height = h.i16(rec::kFontHeight);
  // The sign of the height is dropped: -240 and 240 both give 12pt. The relative size comes next
  // and so wins when a record has both.
  if ((mask & rec::charbit::kFontHeight) && height != 0) text.add("font-size", points(std::abs(height)));
  if (auto relative = measure(findItem(record, rec::item::kRelativeFontSize))) text.add("font-size", *relative);
  const std::int16_t weight = h.i16(rec::kFontWeight);
  if ((mask & rec::charbit::kFontWeight) && weight != 0) {
    // CSS takes font weights from 1 to 1000 and would ignore a declaration outside that range.
    text.add("font-weight", std::to_string(std::clamp<int>(weight, 1, 1000)));
  }
  if (mask & rec::charbit::kItalic) text.add("font-style", h.u8(rec::kItalic) ? "italic" : "normal");
  if (mask & (rec::charbit::kUnderline | rec::charbit::kStrikeOut)) {
    std::string lines;
    if ((mask & rec::charbit::kUnderline) && h.u8(rec::kUnderline)) lines += "underline ";
    if ((mask & rec::charbit::kStrikeOut) && h.u8(rec::kStrikeOut)) lines += "line-through ";
    // Each name was added with a space after it, and substr cuts the last one. With the bits set
    // but both bytes zero, the result is "none".
    text.add("text-decoration-line", lines.empty() ? "none" : lines.substr(0, lines.size() - 1));
  }
  // One alpha item serves the background when there is one, the text colour otherwise.
  const std::optional<std::uint8_t> alpha = byteOf(findItem(record, rec::item::kColorAlpha));
  const std::uint32_t backColor = h.u32(rec::kBackColor);
  const bool hasBack =
      (mask & rec::charbit::kBackColor) && backColor != rec::kNoBackColor && backColor != rec::kNoBackColorAlt;
  const std::uint32_t textColor = h.u32(rec::kTextColor);
  if ((mask & rec::charbit::kTextColor) && textColor != rec::kAutomaticTextColor) {
    // The text is drawn opaque when there is a background, since the alpha then belongs to the
    // background alone.
    text.add("color", colorValue(textColor, hasBack ? std::nullopt : alpha));
  }
  if (hasBack) back.add("background-color", colorValue(backColor, alpha));
}

void addFrame(const Header& h, Style& style) {
  const std::uint32_t mask = h.u32(rec::kParaAttrMask);
  if (!(mask & rec::parabit::kFrameFlags)) return;
  const std::uint16_t flags = h.u16(rec::kFrameFlags);
  const bool isDouble = flags & rec::frameflag::kDoubleLine;
  // Widths are in twips. One that is missing or 0 becomes 10, or 0.5pt; a double line gets at
  // least 45, which is 2.25pt or 3 CSS pixels.
  double width = (mask & rec::parabit::kFrameLineWidth) ? h.u16(rec::kFrameLineWidth) : 0;
  if (width == 0) width = 10;  // a hairline
  // Two lines and their gap need three device pixels at least to be told from one line.
  if (isDouble) width = std::max(width, 45.0);
  const std::string line = points(width) + (isDouble ? " double" : " solid") + " #000";
  const std::optional<std::string> distance =
      (mask & rec::parabit::kFrameDistance) ? std::optional(points(h.u16(rec::kFrameDistance))) : std::nullopt;
  static constexpr std::pair<std::uint16_t, const char*> sides[] = {
      {0x1, "left"}, {0x2, "right"}, {0x4, "top"}, {0x8, "bottom"}};
  for (const auto& [bit, side] : sides) {
    // Each side has its own bit: flags holding 0x1 and 0x8 draw the left and bottom lines. The
    // distance becomes padding only on sides that have a line.
    if (!(flags & bit)) continue;
    style.add(std::string("border-") + side, line);
    if (distance) style.add(std::string("padding-") + side, *distance);
  }
}

// The marker of the first or second paragraph of a list style, drawn as the host lays a
// list out: the marker, then the text at the next stop, or at the left indent when the first
// line hangs. Nothing for a style without a list.
std::string listMarker(const Header& h, int ordinal) {
  const std::uint32_t mask = h.u32(rec::kParaAttrMask);
  if (!(mask & rec::parabit::kListType)) return "";
  static constexpr const char* numbers[][2] = {{"1.", "2."}, {"a.", "b."}, {"A.", "B."}, {"I.", "II."}, {"i.", "ii."}};
  const std::uint16_t type = h.u16(rec::kListType);
  std::string marker;
  if (type >= 3 && type <= 7) {
    // The range check above keeps the index within 0 to 4. Type 5 takes the row of capital
    // letters, so ordinal 2 gives "B.".
    marker = numbers[type - 3][ordinal == 1 ? 0 : 1];
  } else if (type == 2) {
    // The bullet codes of the host's symbol font: disc, circle, square; others as they are.
    const std::uint8_t code = (mask & rec::parabit::kBulletChar) ? h.u8(rec::kBulletChar) : rec::bullet::kDisc;
    marker = code == rec::bullet::kDisc     ? "&#8226;"
             : code == rec::bullet::kCircle ? "&#9702;"
             : code == rec::bullet::kSquare ? "&#9642;"
                                            : htmlEscaped(utf8FromAnsi(std::string(1, static_cast<char>(code))));
  } else {
    return "";  // 1 is no list; other values are no list type the host defines
  }
  const std::int16_t first = (mask & rec::parabit::kFirstIndent) ? h.i16(rec::kFirstIndent) : 0;
  Style box;
  // A first indent of -360 makes the box at least 18pt wide. The line starts 18pt left of the
  // indent, so the text after a short marker begins right at the indent.
  box.add("min-width", first < 0 ? points(-first) : "1.5em");
  return "<span class=\"marker\"" + box.attribute() + ">" + marker + "</span>";
}

void addParagraph(const rb::Record& record, Style& style) {
  const Header& h = record.header;
  const std::uint32_t mask = h.u32(rec::kParaAttrMask);
  if (mask & rec::parabit::kAlignment) {
    static constexpr const char* alignments[] = {"left", "right", "center", "justify"};
    // A 16-bit value shifted right by 14 is at most 3, so the index stays within the four names; 2
    // is center.
    style.add("text-align", alignments[(h.u16(rec::kParaFlags) & rec::paraflag::kAlignmentMask) >> 14]);
  }
  struct Length {
    std::uint32_t bit;
    std::size_t offset;
    const char* property;
  };
  static constexpr Length lengths[] = {
      {rec::parabit::kLeftIndent, rec::kLeftIndent, "margin-left"},
      {rec::parabit::kRightIndent, rec::kRightIndent, "margin-right"},
      {rec::parabit::kFirstIndent, rec::kFirstIndent, "text-indent"},
      {rec::parabit::kSpaceBefore, rec::kSpaceBefore, "margin-top"},
      {rec::parabit::kSpaceAfter, rec::kSpaceAfter, "margin-bottom"},
  };
  for (const Length& length : lengths) {
    // The values are read as signed, so a hanging first line of -360 comes out as -18pt.
    if (mask & length.bit) style.add(length.property, points(h.i16(length.offset)));
  }
  // Must follow the loop: it overrides the text-indent in twips when the record has both.
  if (auto indent = measure(findItem(record, rec::item::kRelativeTextIndent))) style.add("text-indent", *indent);
  const std::uint16_t spacing = h.u16(rec::kLineSpacing);
  if ((mask & rec::parabit::kLineSpacing) && spacing != 0) {
    // An exact height in twips, or a percentage of single spacing, which is drawn as 1.2.
    style.add("line-height", spacing & rec::linespacing::kExactLineHeight
                                 ? points(spacing & rec::linespacing::kExactTwipsMask)
                                 : formatNumber(spacing * 1.2 / 100.0));
  }
  addFrame(h, style);
  if (auto width = measure(findItem(record, rec::item::kWidth))) style.add("width", *width);
  // The height is a minimum, so longer text makes the box grow.
  if (auto height = measure(findItem(record, rec::item::kHeight))) style.add("min-height", *height);
  if (const rb::Item* space = findItem(record, rec::item::kWhiteSpace)) {
    static constexpr std::pair<std::uint32_t, const char*> modes[] = {
        {rec::whitespace::kNormal, "normal"}, {rec::whitespace::kPre, "pre"}, {rec::whitespace::kNowrap, "nowrap"}};
    for (const auto& [code, mode] : modes) {
      if (space->value == code) style.add("white-space", mode);
    }
  }
  if (auto opacity = byteOf(findItem(record, rec::item::kOpacity)))
    style.add("opacity", formatNumber(*opacity / 255.0, 3));
}

// The cell of a table-like style: borders of the sides given, padding, background and
// vertical alignment from its cell block.
Style cellStyle(orv::ByteView cell) {
  // By cellblock::Side and cellblock::VerticalAlign.
  static constexpr const char* sides[] = {"left", "top", "right", "bottom"};
  static constexpr const char* alignments[] = {"top", "middle", "bottom"};
  // Reads at fixed offsets, so the view must hold a whole cell block; sampleHtml checks the item's
  // size before it calls this.
  const std::uint32_t mask = cell.u32(cb::kMask);
  Style style;
  for (std::size_t side = 0; side < cb::kSideCount; ++side) {
    const std::string name = sides[side];
    const std::int16_t width = cell.i16(cb::borderWidthAt(side));
    // The mask has one bit per side, in the order of sides: shifting by 2 tests the right one. A
    // border given without a colour is drawn with colour 0, which is black.
    if ((mask & (cb::kBorderGiven << side)) && width > 0) {
      const std::uint32_t color = (mask & (cb::kBorderColorGiven << side)) ? cell.u32(cb::borderColorAt(side)) : 0;
      style.add("border-" + name, points(width) + " solid " + colorText(color));
    }
    // Written for all four sides, zero included, because browsers give table cells a small padding
    // of their own. Negative values are raised to 0, as CSS allows none.
    style.add("padding-" + name, points(std::max<std::int16_t>(cell.i16(cb::paddingAt(side)), 0)));
  }
  const std::uint32_t back = cell.u32(cb::kBackground);
  if ((mask & cb::kBackgroundGiven) && back != rec::kNoBackColor && back != rec::kNoBackColorAlt) {
    style.add("background-color", colorText(back));
  }
  const std::uint8_t align = cell.u8(cb::kVerticalAlign);
  // An alignment that is not given, or is beyond the three names, falls back to top.
  style.add("vertical-align", (mask & cb::kVerticalAlignGiven) && align < 3 ? alignments[align] : "top");
  return style;
}

std::string paragraphSample(const rb::Record& record, std::size_t position, bool withNeighbours) {
  Style paragraph, highlight;
  addParagraph(record, paragraph);
  // The background goes to a separate Style, so it colours a span around the words and not the
  // whole box of the paragraph.
  addCharacter(record, paragraph, highlight);
  auto text = [&](const char* words) {
    return highlight.empty() ? std::string(words)
                             : "<span class=\"highlight\"" + highlight.attribute() + ">" + words + "</span>";
  };
  std::string out = "<div class=\"flow\">";
  if (withNeighbours) out += "<p class=\"neighbour\">The paragraph before it.</p>";
  out += "<p class=\"sample-text\" data-record=\"" + std::to_string(position) + "\"" + paragraph.attribute() + ">" +
         listMarker(record.header, 1) + text(kParagraphText) + "</p>";
  // A list shows how its second paragraph is numbered.
  const std::string second = listMarker(record.header, 2);
  if (!second.empty()) out += "<p" + paragraph.attribute() + ">" + second + text(kSecondItemText) + "</p>";
  if (withNeighbours) out += "<p class=\"neighbour\">The paragraph after it.</p>";
  return out + "</div>";
}

}  // namespace

std::string sampleHtml(const rb::Record& record, std::size_t position) {
  const std::uint16_t kind = record.header.u16(rec::kStyleKind);
  if (kind == rec::kCharacterStyle) {
    Style run;
    // The same Style is passed twice, so text and background declarations end up on one span.
    addCharacter(record, run, run);
    return "<p class=\"plain\">Plain text, then <span class=\"sample-text\" data-record=\"" + std::to_string(position) +
           "\"" + run.attribute() + ">a run in this style</span>, then plain text again.</p>";
  }
  if (kind != rec::kParagraphStyle) {
    return "<p class=\"no-sample\">No sample: the host takes only paragraph (1) and character (2) styles, and this "
           "record has styleKind " +
           std::to_string(kind) + ".</p>";
  }
  const rb::Item* display = findItem(record, rec::item::kDisplay);
  // A display item of any other size holds no cell block to read, so the record is drawn as an
  // ordinary paragraph. In a cell the paragraph goes without neighbours, as the cell beside it
  // takes their place.
  if (!display || display->size != rb::kCellItemSize) return paragraphSample(record, position, true);
  return "<table class=\"cell-sample\"><tr><td class=\"neighbour-cell\">A cell<br>beside<br>it</td><td" +
         cellStyle(display->payload).attribute() + ">" + paragraphSample(record, position, false) +
         "</td></tr></table>";
}

}  // namespace orvtool
