#include "import/import_styles.h"

#include <cstdint>
#include <vector>

#include "import/cell_block.h"
#include "import/conversions.h"
#include "import/display.h"

namespace orv::import {

namespace {

// The record converted last for a rule of several selectors whose text no other rule has.
// The rule's other selectors, which come next, have the same declarations and so the same
// record but for the name: they take its header and items as they are.
struct ConvertedRule {
  const css::Rule* rule = nullptr;
  record::Header header;
  std::vector<std::uint8_t> items;
};

// What converting a style needs besides the record, kept for the next style.
struct Scratch {
  ConvertedRule last;
  css::PropertyValues values;
  css::DeclarationRefs declarations;
};

void convertStyle(const css::Stylesheet& stylesheet, const css::Selector& selector, css::Stylesheet::TextRef text,
                  RecordWriter& writer, Scratch& scratch) {
  ConvertedRule& last = scratch.last;
  const css::Rule* rule = stylesheet.soleRule(text);
  if (rule != nullptr && rule == last.rule) {
    const std::uint16_t nameLength = writer.recordHeader().u16(record::kNameLength);
    copyHeader(last.header, writer.recordHeader());
    writer.recordHeader().setU16(record::kNameLength, nameLength);
    writer.appendBytes(last.items.data(), last.items.size());
    return;
  }
  stylesheet.resolveInto(text, scratch.values, scratch.declarations);
  const css::ResolvedStyle style(selector.text(), scratch.values);
  StyleConversion conversion(writer, style, scratch.declarations);
  convertAttributes(conversion);
  // Only a rule with other selectors to come is kept; a record kept earlier stays right for its rule.
  if (rule == nullptr || rule->selectors.size() < 2) return;
  last.rule = rule;
  copyHeader(writer.recordHeader(), last.header);
  const ByteView items = writer.items();
  last.items.assign(items.data(), items.data() + items.size());
}

}  // namespace

void importStyles(css::Stylesheet& stylesheet, StyleNames& names, RecordWriter& writer) {
  Scratch scratch;
  // A text met before has its record already (or none, for the same reason), so only the
  // first selector of each text is looked at.
  stylesheet.forEachSelector([&](const css::Selector& selector, css::Stylesheet::TextRef text, bool first) {
    // The first rule for a name wins; a name too long for a record gives none. Two texts can
    // still have one name, where the code page gives two byte sequences the same characters.
    if (!first || !names.setStyleName(selector.text()) || names.isDuplicateName()) return;
    names.start();
    writer.beginRecord(names.wide());
    convertStyle(stylesheet, selector, text, writer, scratch);
    writer.endRecord();
  });
}

void convertAttributes(StyleConversion& conversion) {
  if (conversion.style().size() == 0) return;
  const DisplayChoice display = chooseDisplay(conversion.style());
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
