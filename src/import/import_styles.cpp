#include "import/import_styles.h"

#include <cstdint>
#include <string>

#include "import/cell_block.h"
#include "import/conversions.h"
#include "import/display.h"

namespace orv::import {

namespace {

// What converting a style needs besides the record, kept for the next style.
struct Scratch {
  // The record converted last for a rule of several selectors whose text no other rule has.
  // The rule's other selectors, which come next, have the same declarations and so the same
  // record but for the name: they repeat its header and items.
  const css::Rule* lastRule = nullptr;
  std::uint32_t lastRecord = 0;
  css::PropertyValues values;
  css::DeclarationRefs declarations;
  std::u16string wideText;
};

void writeStyleRecord(const css::Stylesheet& stylesheet, const css::Selector& selector, css::Stylesheet::TextRef text,
                      RecordWriter& writer, Scratch& scratch) {
  const css::Rule* rule = stylesheet.soleRule(text);
  if (rule != nullptr && rule == scratch.lastRule) {
    writer.repeatRecord(scratch.lastRecord);
    return;
  }
  stylesheet.resolveInto(text, scratch.values, scratch.declarations);
  const css::ResolvedStyle style(selector.text(), scratch.values);
  // A style without entries keeps styleKind 0 and gets no items.
  if (style.size() != 0) {
    StyleConversion conversion(writer, style, scratch.declarations, scratch.wideText);
    convertAttributes(conversion);
  }
  // Only a rule with other selectors to come is kept; a record kept earlier stays right for its rule.
  if (rule == nullptr || rule->selectors.size() < 2) return;
  scratch.lastRule = rule;
  scratch.lastRecord = writer.recordOffset();
}

// Every record takes its header and its name, each name once: nearly all of the records' bytes
// for most sheets, and known before any record is made.
std::size_t headerAndNameBytes(css::Stylesheet& stylesheet) {
  std::size_t bytes = 0;
  stylesheet.forEachSelector([&](const css::Selector& selector, css::Stylesheet::TextRef, bool first) {
    if (first) bytes += record::kHeaderSize + 2 * (selector.text().size() + 1);
  });
  return bytes;
}

}  // namespace

void importStyles(css::Stylesheet& stylesheet, StyleNames& names, RecordWriter& writer) {
  writer.expectHeaderAndNameBytes(headerAndNameBytes(stylesheet));
  Scratch scratch;
  // A text met before has its record already (or none, for the same reason), so only the
  // first selector of each text is looked at.
  stylesheet.forEachSelector([&](const css::Selector& selector, css::Stylesheet::TextRef text, bool first) {
    // The first rule for a name wins; a name too long for a record gives none. Two texts can
    // still have one name, where the code page gives two byte sequences the same characters.
    if (!first || !names.setStyleName(selector.text()) || names.isDuplicateName()) return;
    names.writeName(writer.beginRecord(names.nameBytes()));
    writeStyleRecord(stylesheet, selector, text, writer, scratch);
    writer.endRecord();
  });
}

void convertAttributes(StyleConversion& conversion) {
  const DisplayChoice display = chooseDisplay(conversion.style(), conversion.declared());
  conversion.header().setU16(record::kStyleKind, display.styleKind);
  conversion.tableDisplay = display.tableDisplay;
  if (display.code) {
    if (display.tableDisplay) {
      const auto cell = buildCellBlock(conversion);
      conversion.appendItem(record::item::kDisplay, *display.code, record::item::kNoPayload, cell.data(), cell.size());
    } else {
      conversion.appendCodeItem(record::item::kDisplay, *display.code);
    }
  }
  if (!display.convertFurther) return;
  if (conversion.tableDisplay) convertLayout(conversion);
  convertParagraph(conversion);
  convertList(conversion);
  convertCharacter(conversion);
  convertPageBreaks(conversion);
  convertStacking(conversion);
  // Every converted style carries listWordA: 1 unless the list conversion set it.
  if (conversion.header().u16(record::kListWordA) == 0)
    conversion.writeParaWord(record::kListWordA, 1, record::parabit::kListWordA);
}

}  // namespace orv::import
