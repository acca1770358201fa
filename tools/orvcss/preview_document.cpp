// The preview of a document block: its styles in table order, each beside the rule export
// wrote for it. Export writes one rule per exported style that gives at least one
// declaration, in table order; the rules are handed back to their styles in that order.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hostformat/document_block.h"
#include "orvcss/ansi_text.h"
#include "orvcss/filter_calls.h"
#include "orvcss/preview_sources.h"
#include "orvcss/style_name_check.h"
#include "orvcss/text_format.h"

namespace orvtool {
namespace {

namespace rec = orv::record;
namespace rb = orv::recordblock;

constexpr const char* kNotItems =
    "The bytes after its name are no attribute items the tool can read; they are not drawn.";

// One rule of export's text: the selector, " {", the declaration lines, CR LF "}" CR LF.
// A selector never holds a brace (export refuses such names).
struct ExportedRule {
  std::string selector;  // 8-bit, as written
  std::string text;      // 8-bit, the whole rule
};

std::vector<ExportedRule> exportedRules(std::string_view css) {
  constexpr std::string_view kClose = "\r\n}\r\n";
  std::vector<ExportedRule> rules;
  std::size_t at = 0;
  while (at < css.size()) {
    const std::size_t open = css.find('{', at);
    if (open == std::string_view::npos) break;
    const std::size_t close = css.find(kClose, open);
    const std::size_t end = close == std::string_view::npos ? css.size() : close + kClose.size();
    std::string_view selector = css.substr(at, open - at);
    if (!selector.empty() && selector.back() == ' ') selector.remove_suffix(1);
    rules.push_back({std::string(selector), std::string(css.substr(at, end - at))});
    at = end;
  }
  return rules;
}

// The name up to its first zero unit, within nameLength and the record.
std::u16string nameOf(orv::ByteView bytes) {
  std::u16string name;
  const std::size_t units = bytes.u16(rec::kNameLength) / 2;
  for (std::size_t i = 0; i < units && bytes.contains(rec::kHeaderSize + 2 * i, 2); ++i) {
    const char16_t unit = bytes.u16(rec::kHeaderSize + 2 * i);
    if (unit == 0) break;
    name.push_back(unit);
  }
  return name;
}

// The record with its attribute items, read as a record block of one record. A record the
// host wrote may hold other bytes after its name: then it is read without items.
rb::Record readRecord(orv::ByteView bytes, std::vector<std::uint8_t>& storage, bool& itemsRead) {
  storage.assign(rb::kHeaderSize, 0);
  storage.insert(storage.end(), bytes.data(), bytes.data() + bytes.size());
  const orv::MutableByteView head(storage.data(), rb::kHeaderSize);
  head.putU32(rb::kBlockSize, static_cast<std::uint32_t>(storage.size()));
  head.putU32(rb::kHeaderSizeField, rb::kHeaderSize);
  head.putU32(rb::kRecordCount, 1);
  const orv::ByteView block(storage.data(), storage.size());
  itemsRead = !rb::findProblem(block);
  if (itemsRead) return rb::parse(block).records.front();
  rb::Record record;
  record.offset = rb::kHeaderSize;
  record.header = rec::Header(bytes);
  record.name = nameOf(bytes);
  return record;
}

// Why export passes a style over, or nothing when it exports it. Only the first style named
// [NORMAL], in any case, is passed over.
std::optional<std::string> passedOver(orv::ByteView record, const std::u16string& name, bool& normalSeen) {
  if (record.u16(rec::kNameLength) <= 2) return "Export passes over a style without a name.";
  const std::uint16_t kind = record.u16(rec::kStyleKind);
  if (kind != rec::kParagraphStyle && kind != rec::kCharacterStyle) {
    return "Export passes over a style of kind " + std::to_string(kind) + ".";
  }
  if (normalSeen || record.u16(rec::kNameLength) < 9) return std::nullopt;
  std::u16string upper = name;
  for (char16_t& unit : upper) {
    if (unit >= u'a' && unit <= u'z') unit = static_cast<char16_t>(unit - u'a' + u'A');
  }
  if (upper != u"[NORMAL]") return std::nullopt;
  normalSeen = true;
  return "Export passes over the first style named [NORMAL].";
}

// The selector export makes of a name: its ANSI text with every blank an underscore.
std::string selectorOf(const std::u16string& name) {
  std::string selector = ansiFromUtf16(name);
  for (char& c : selector) {
    if (c == ' ') c = '_';
  }
  return selector;
}

}  // namespace

void previewDocument(Host& host, const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes,
                     OutputFile& out) {
  PageHead head{displayPath(path), "document block", "Exported CSS", "", false, false};
  std::string css;
  try {
    css = exportToMemory(host, bytes);
  } catch (const FilterFailure& failure) {
    throw ToolError("export of " + head.source +
                    " failed: " + describeExportFailure(host, failure, bytes, "orvcss pack --skip-refused"));
  }
  const orv::ByteView block(bytes.data(), bytes.size());
  std::vector<orv::ByteView> records;
  try {
    records = orv::document::walkStyleTable(block, orv::document::Header::read(block));
  } catch (const orv::RaisedCode&) {
    throw ToolError(head.source + ": export read the document, but its style table cannot be walked");
  }

  const std::vector<ExportedRule> rules = exportedRules(css);
  head.summary = counted(records.size(), "style") + "; export wrote " + counted(rules.size(), "rule") + " (" +
                 counted(css.size(), "byte") + " of CSS).";
  PageWriter page(out, head);
  std::size_t next = 0;
  bool normalSeen = false;
  std::vector<std::uint8_t> storage;  // the card's record, read as a block of one
  for (const orv::ByteView bytesOfRecord : records) {
    bool itemsRead = false;
    const rb::Record record = readRecord(bytesOfRecord, storage, itemsRead);
    page.beginCard(record);
    std::string note;
    if (auto reason = passedOver(bytesOfRecord, record.name, normalSeen)) {
      note = *reason;
    } else {
      // A paragraph style always gives a rule (it always has text-align); a character style
      // gives one when some attribute is set and survives the reduction against its parent.
      const bool paragraph = bytesOfRecord.u16(rec::kStyleKind) == rec::kParagraphStyle;
      const bool takes = next < rules.size() && (paragraph || (bytesOfRecord.u32(rec::kCharAttrMask) != 0 &&
                                                               rules[next].selector == selectorOf(record.name)));
      if (takes) {
        page.cardText({{utf8FromAnsi(rules[next++].text), TextPiece::Mark::Plain, ""}});
      } else {
        note = "Export wrote no rule for this style: none of its attributes gave a declaration.";
      }
    }
    const bool bytesAfterName = bytesOfRecord.size() > rec::kHeaderSize + bytesOfRecord.u16(rec::kNameLength);
    if (!itemsRead && bytesAfterName) note += (note.empty() ? "" : " ") + std::string(kNotItems);
    page.endCard(note);
  }
  page.finish();
}

}  // namespace orvtool
