/*
 * Writes the listing as text for reading: a summary line, then for each record a blank line, a
 * heading, its masks, and one aligned row for each field and item, with the slots of a cell block
 * below their item. Each record is built in a reused string and written before the next is
 * described.
 */
#include <string_view>

#include "orvcss/listing.h"
#include "orvcss/text_format.h"

namespace orvtool {
namespace {

// Text padded to a column, with at least one blank after it.
std::string column(std::string_view text, std::size_t width) {
  // "top" at width 6 gets three blanks. A text as long as the column or longer is not cut but
  // followed by one blank, which shifts the rest of its row.
  std::string out(text);
  out.append(out.size() < width ? width - out.size() : 1, ' ');
  return out;
}

void appendRow(std::string& out, std::string_view indent, const Shown& shown, std::size_t nameWidth) {
  out += indent;
  out += column(shown.name, nameWidth);
  out += column(shown.text, 14);
  out += shown.css;
  // `given` is optional: an unset one does not equal false, so values without a mask bit get no
  // remark.
  if (shown.given == false) out += " (not given)";
  out += '\n';
}

void appendRecord(std::string& out, const RecordDescription& r) {
  out += r.name + ": ";
  // An unknown kind is shown by its number, as its name would tell nothing.
  out += r.kind == "unknown" ? "styleKind " + std::to_string(r.styleKind)
         : r.kind == "none"  ? "styleKind 0 (none)"
                             : r.kind + " style";
  out += ", " + std::to_string(r.recordSize) + " bytes at offset " + std::to_string(r.offset);
  if (r.basedOn != 0) out += ", based on style " + std::to_string(r.basedOn);
  out += "\n  charAttrMask " + hex(r.charAttrMask, 8) + ", paraAttrMask " + hex(r.paraAttrMask, 8) + "\n";
  for (const Shown& field : r.fields) appendRow(out, "  ", field, 24);
  for (const ItemDescription& item : r.items) {
    const std::string kind = std::to_string(item.kind);
    // Right-aligns the kind in five places, so 42 gets three blanks before it; a longer number is
    // written whole.
    out.append(kind.size() < 5 ? 5 - kind.size() : 0, ' ');
    out += kind;
    out += ' ';
    appendRow(out, "", item.shown, 20);
    if (!item.cell) continue;
    out += "      cell mask " + hex(item.cell->mask, 8) + "\n";
    for (const Shown& slot : item.cell->slots) appendRow(out, "      ", slot, 20);
  }
}

}  // namespace

std::string listingSummary(const std::string& source, const CheckedRecordBlock& block) {
  const std::uint32_t count = block.recordCount();
  return source + ": " + std::to_string(count) + (count == 1 ? " record, " : " records, ") +
         std::to_string(block.bytes().size()) + " bytes";
}

void writeListingText(const std::string& source, const CheckedRecordBlock& block, OutputFile& out,
                      RecordProgress& progress) {
  out.write(listingSummary(source, block) + "\n");
  std::string text;
  block.forEachRecord([&](const orv::recordblock::Record& record) {
    // Starts the record with its blank line and drops the previous text while keeping the string's
    // storage.
    text.assign(1, '\n');
    appendRecord(text, describeRecord(record));
    out.write(text);
    progress.advance();
  });
}

}  // namespace orvtool
