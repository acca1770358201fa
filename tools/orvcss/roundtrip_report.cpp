/*
 * Follows each record of the first import to the record its rule came back as and lists what
 * differs. compareTrip indexes the second block by name, then walks the first: whyNoRule gives the
 * reason where export writes no rule, else returnedName gives the name to look up and
 * compareRecords diffs the two descriptions. entriesOf flattens fields, items and cell slots into
 * keyed entries, so one comparison serves them all. Each style is counted and handed to the writer
 * before the next is read.
 */
#include "orvcss/roundtrip_report.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "hostformat/style_record.h"
#include "orvcss/ansi_text.h"
#include "orvcss/style_name_check.h"
#include "orvcss/text_format.h"

namespace orvtool {
namespace {

namespace rb = orv::recordblock;
namespace rec = orv::record;

using Entries = std::vector<std::pair<std::string, Shown>>;

// paraFlags holds the alignment, the page breaks and the widows: each declaration it stands
// for is an entry of its own, without the word's value (which the others share).
void appendParaFlags(Entries& entries, const Shown& field) {
  std::string_view css = field.css;
  while (!css.empty()) {
    // With no further "; " the search gives npos, and min makes the rest of the text the last
    // part.
    const std::size_t end = std::min(css.find("; "), css.size());
    Shown part = field;
    part.css = css.substr(0, end);
    // sameValue compares text too, so a kept word value would mark every part as changed when one
    // flag differs.
    part.text.clear();
    entries.emplace_back(field.name + " " + part.css.substr(0, part.css.find(':')), part);
    // The last part has no separator after it, and remove_prefix must not go past the end of the
    // view.
    css.remove_prefix(std::min(end + 2, css.size()));
  }
}

// Every field, item and cell slot of a record, by a key that names it within the record.
Entries entriesOf(const RecordDescription& record) {
  Entries entries;
  for (const Shown& field : record.fields) {
    if (field.name == "paraFlags") {
      appendParaFlags(entries, field);
    } else {
      entries.emplace_back(field.name, field);
    }
  }
  // A repeated item name gets its count, as in "name (2)", so the second one before is compared
  // with the second one after.
  std::map<std::string, int> seen;
  for (const ItemDescription& item : record.items) {
    const int count = ++seen[item.shown.name];
    entries.emplace_back(count == 1 ? item.shown.name : item.shown.name + " (" + std::to_string(count) + ")",
                         item.shown);
    if (!item.cell) continue;
    for (const Shown& slot : item.cell->slots) {
      // given is an optional: the test passes over slots whose mask bit is clear and slots that
      // hold no answer.
      if (slot.given == true) entries.emplace_back("cell " + slot.name, slot);
    }
  }
  return entries;
}

// The stored value is left out, since the parts of paraFlags still carry the whole word there.
bool sameValue(const Shown& a, const Shown& b) { return a.text == b.text && a.css == b.css; }

// Lost and changed entries come first, in the order of the record before; added ones follow in the
// order of the record after.
std::vector<FieldDifference> compareRecords(const RecordDescription& before, const RecordDescription& after) {
  std::vector<FieldDifference> differences;
  const Entries added = entriesOf(after);
  std::map<std::string, std::size_t> addedAt;
  for (std::size_t i = 0; i < added.size(); ++i) addedAt.emplace(added[i].first, i);
  std::vector<bool> matched(added.size(), false);
  for (auto& [key, shown] : entriesOf(before)) {
    const auto it = addedAt.find(key);
    if (it == addedAt.end()) {
      differences.push_back({Change::Lost, key, shown, std::nullopt});
      continue;
    }
    matched[it->second] = true;
    const Shown& now = added[it->second].second;
    if (!sameValue(shown, now)) differences.push_back({Change::Changed, key, shown, now});
  }
  for (std::size_t i = 0; i < added.size(); ++i) {
    if (!matched[i]) differences.push_back({Change::Added, added[i].first, std::nullopt, added[i].second});
  }
  return differences;
}

// The name of the record the style's rule comes back as: export writes the name in the ANSI
// code page with its blanks as underscores, and import names a record by that text.
std::string returnedName(const std::u16string& name) {
  // "Body Text" is looked up as "Body_Text", in UTF-8 because the keys of compareTrip's index are
  // UTF-8.
  std::string selector = ansiFromUtf16(name);
  std::replace(selector.begin(), selector.end(), ' ', '_');
  return utf8FromAnsi(selector);
}

// Only ASCII letters are folded, so "[Normal]" matches; the size test comes first because
// std::equal reads as many characters of kNormal as name has.
bool isNormalStyleName(const std::u16string& name) {
  static constexpr std::u16string_view kNormal = u"[NORMAL]";
  return name.size() == kNormal.size() &&
         std::equal(name.begin(), name.end(), kNormal.begin(),
                    [](char16_t a, char16_t b) { return (a >= u'a' && a <= u'z' ? a - 32 : a) == b; });
}

// Why export writes no rule for the style, or nothing when it writes one.
std::string whyNoRule(const rb::Record& record, bool kept, bool skipRefused) {
  const std::uint16_t kind = record.header.u16(rec::kStyleKind);
  if (!kept) {
    // Relies on kept being false only for a name with a refused character, since the result is
    // dereferenced.
    const char refused = *refusedCharacter(kind, record.name);
    return skipRefused ? std::string("left out by --skip-refused: its name holds '") + refused + "'"
                       : std::string("refused by export (name holds '") + refused + "')";
  }
  if (kind != rec::kParagraphStyle && kind != rec::kCharacterStyle) {
    return "export passes over a style of styleKind " + std::to_string(kind);
  }
  if (record.name.empty()) return "export passes over a style without a name";
  if (isNormalStyleName(record.name)) return "export leaves out the first style named [NORMAL]";
  if (kind == rec::kCharacterStyle && record.header.u32(rec::kCharAttrMask) == 0) {
    return "export writes no rule for a character style whose charAttrMask is 0";
  }
  return {};
}

// A style that came back as another kind counts under returned as well, so returned and
// notReturned add up to styles.
void count(TripSummary& summary, const StyleTrip& style) {
  ++summary.styles;
  if (!style.returnedAs) {
    ++summary.notReturned;
    return;
  }
  ++summary.returned;
  if (style.returnedKind != style.kind) ++summary.kindChanged;
  for (const FieldDifference& d : style.differences) {
    ++(d.change == Change::Lost ? summary.lost : d.change == Change::Changed ? summary.changed : summary.added);
  }
}

}  // namespace

void compareTrip(const std::string& source, const CheckedRecordBlock& first, const std::vector<bool>& kept,
                 bool skipRefused, const CheckedRecordBlock* second, TripReportWriter& writer,
                 RecordProgress& progress) {
  // Where each record that came back lies, by its name; each is read again when compared.
  std::unordered_map<std::string, std::size_t> byName;
  // Without a second block the index stays empty, and each style that has a rule is reported as
  // not found. Where names repeat, emplace keeps the first record.
  if (second) {
    second->forEachRecord([&](const rb::Record& record) { byName.emplace(utf8FromUtf16(record.name), record.offset); });
  }
  writer.begin(source, first.recordCount());
  TripSummary summary;
  std::size_t i = 0;
  first.forEachRecord([&](const rb::Record& record) {
    const RecordDescription before = describeRecord(record);
    StyleTrip style;
    style.name = before.name;
    style.kind = before.kind;
    // kept runs parallel to the records of first, so i must advance once for every record,
    // whatever the outcome.
    style.missing = whyNoRule(record, kept[i++], skipRefused);
    if (style.missing.empty()) {
      const std::string name = returnedName(record.name);
      const auto found = byName.find(name);
      if (found == byName.end()) {
        style.missing = "no record named \"" + name + "\" comes back from the CSS export wrote";
      } else {
        // second is not null here, as the index has entries only when it was given.
        const RecordDescription after = describeRecord(rb::recordAt(second->view(), found->second));
        style.returnedAs = after.name;
        style.returnedKind = after.kind;
        style.differences = compareRecords(before, after);
      }
    }
    count(summary, style);
    writer.style(style);
    progress.advance();
  });
  writer.end(summary);
}

}  // namespace orvtool
