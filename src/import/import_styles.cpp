#include "import/import_styles.h"

#include "import/cell_block.h"
#include "import/conversions.h"
#include "import/display.h"

namespace orv::import {

void importStyles(css::Stylesheet& stylesheet, StyleNames& names, RecordWriter& writer) {
  // A text met before has its record already (or none, for the same reason), so only the
  // first selector of each text is looked at.
  stylesheet.forEachSelector([&](const css::Selector& selector, css::Stylesheet::TextRef text, bool first) {
    // The first rule for a name wins; a name too long for a record gives none. Two texts can
    // still have one name, where the code page gives two byte sequences the same characters.
    if (!first || !names.set(selector.text()) || names.isDuplicate()) return;
    names.start();
    writer.begin(names.wide());
    StyleConversion conversion(writer, stylesheet, text);
    convertAttributes(conversion);
    writer.end();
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
