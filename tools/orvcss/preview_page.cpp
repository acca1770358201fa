/*
 * Streams one HTML page to an OutputFile: each PageWriter call that adds to the page writes at
 * once, and little more is kept than counters, flags and the details that close a card. The
 * helpers in the unnamed namespace turn record descriptions and marked CSS text into HTML strings,
 * escaping names and texts on the way. The constructor leaves the main element open for cards,
 * each made by beginCard, then cardText and cardRuleLinks as needed, then endCard. The lowering,
 * the list and the rules follow as sections, and finish ends the page. Calls must come in page
 * order, since no method checks it.
 */
#include "orvcss/preview_page.h"

#include <algorithm>

#include "hostformat/style_record.h"
#include "orvcss/html_text.h"
#include "orvcss/preview_sample.h"
#include "orvcss/record_description.h"

namespace orvtool {
namespace {

// The page's look. The chrome follows the reader's colour scheme; the samples stay on light
// paper in both, since the colours a style sheet gives its text are meant for paper.
constexpr const char* kPageStyle = R"css(
:root {
  color-scheme: light dark;
  --bg: #f2f3f5; --card: #ffffff; --ink: #1f2328; --muted: #5c6570; --line: #d9dde3;
  --accent: #2f5d9e; --accent-bg: #e8eff9; --code-bg: #f6f8fa;
  --kept-bg: #e3f3e7; --kept-ink: #1b5e2c; --drop-bg: #fbe7e6; --drop-ink: #a3292a;
  --paper: #ffffff; --paper-edge: #dedbd3;
}
@media (prefers-color-scheme: dark) {
  :root {
    --bg: #14171c; --card: #1e232a; --ink: #e5e8ed; --muted: #9aa3ae; --line: #353c46;
    --accent: #93b7f5; --accent-bg: #22324a; --code-bg: #171b21;
    --kept-bg: #17331f; --kept-ink: #93dba8; --drop-bg: #3f1f1f; --drop-ink: #ff9d97;
    --paper: #f7f5f0; --paper-edge: #4a505a;
  }
}
* { box-sizing: border-box; }
body { margin: 0; background: var(--bg); color: var(--ink);
  font: 15px/1.45 system-ui, -apple-system, "Segoe UI", "DejaVu Sans", sans-serif; }
.page-head, main { max-width: 110rem; margin: 0 auto; padding: 0 1.5rem; }
.page-head { padding-top: 1.5rem; padding-bottom: 1rem; }
h1 { font-size: 1.35rem; margin: 0 0 .3rem; overflow-wrap: anywhere; }
h1 code { font-size: 1.2rem; }
.summary { color: var(--muted); margin: 0 0 .6rem; }
.legend { display: flex; flex-wrap: wrap; gap: .4rem 1.2rem; font-size: .85rem; color: var(--muted); margin: 0; padding: 0;
  list-style: none; }
main { display: grid; grid-template-columns: repeat(auto-fill, minmax(min(100%, 23rem), 1fr)); gap: 1.2rem;
  align-items: start; padding-bottom: 2rem; }
.card { background: var(--card); border: 1px solid var(--line); border-radius: 10px; padding: 1rem;
  display: flex; flex-direction: column; gap: .7rem; min-width: 0; }
.card h2 { font: 600 1rem/1.3 ui-monospace, "DejaVu Sans Mono", Menlo, Consolas, monospace; margin: 0 0 .3rem;
  overflow-wrap: anywhere; }
.tags { display: flex; flex-wrap: wrap; gap: .3rem; }
.tag { font-size: .75rem; padding: .05rem .5rem; border-radius: 999px; border: 1px solid var(--line);
  color: var(--muted); background: var(--code-bg); }
.tag.kind { color: var(--accent); background: var(--accent-bg); border-color: transparent; }
.paper { background: var(--paper); color: #000; border: 1px solid var(--paper-edge); border-radius: 4px;
  padding: 12pt 14pt; font: 12pt/normal "Times New Roman", "Liberation Serif", serif; text-align: left;
  overflow: hidden; max-height: 32rem; }
.paper p { margin: 0; }
.paper .neighbour { color: #a0a0a0; font-size: 9pt; }
.paper .marker { display: inline-block; text-indent: 0; }
.paper .no-sample { color: #666; font: italic .85rem/1.4 system-ui, sans-serif; }
.cell-sample { border-collapse: collapse; width: 100%; }
.cell-sample td { vertical-align: top; }
.cell-sample .neighbour-cell { width: 24%; color: #a0a0a0; font-size: 9pt; border: 1px dashed #c9c9c9;
  padding: 3pt; }
.label { font-size: .72rem; text-transform: uppercase; letter-spacing: .05em; color: var(--muted); margin: 0 0 .25rem; }
pre.css { margin: 0 0 .4rem; padding: .55rem .7rem; background: var(--code-bg); border: 1px solid var(--line);
  border-radius: 6px; font: .8rem/1.5 ui-monospace, "DejaVu Sans Mono", Menlo, Consolas, monospace;
  white-space: pre-wrap; overflow-wrap: anywhere; tab-size: 2; }
.kept { background: var(--kept-bg); color: var(--kept-ink); border-radius: 3px; }
.dropped { background: var(--drop-bg); color: var(--drop-ink); border-radius: 3px; text-decoration: line-through; }
.dropped::after { content: "dropped"; display: inline-block; margin-left: .4em; padding: 0 .35em; font-size: .68rem;
  border: 1px solid currentColor; border-radius: 3px; text-decoration: none; vertical-align: 1px; }
.elided { color: var(--muted); font-style: italic; }
.lowered { text-decoration: underline dotted; }
.note { font-size: .85rem; color: var(--muted); margin: 0; }
details summary { cursor: pointer; font-size: .85rem; color: var(--muted); }
table.fields { margin-top: .4rem; width: 100%; border-collapse: collapse;
  font: .75rem/1.4 ui-monospace, "DejaVu Sans Mono", Menlo, Consolas, monospace; }
table.fields td { padding: .05rem .5rem .05rem 0; vertical-align: top; overflow-wrap: anywhere; }
table.fields .slot td:first-child { padding-left: 1rem; }
table.fields .unset { color: var(--muted); }
.listed { max-width: 110rem; margin: 0 auto; padding: 0 1.5rem 2rem; }
.listed h2 { font-size: 1.1rem; }
table.records { border-collapse: collapse; font: .8rem/1.5 ui-monospace, "DejaVu Sans Mono", Menlo, Consolas, monospace;
  margin-bottom: 1.5rem; }
table.records td { padding: 0 1rem 0 0; vertical-align: top; overflow-wrap: anywhere; }
)css";
// Only a page that shows what the lowering did carries the style of that section.
constexpr const char* kLoweringStyle = R"css(.lowering { max-width: 110rem; margin: 0 auto; padding: 0 1.5rem 2rem; }
.lowering h2 { font-size: 1.1rem; }
)css";

// Joins its arguments and escapes nothing, so content must already be HTML. The attributes string
// is either empty or starts with a space, because none is put between it and the tag name.
std::string element(const std::string& tag, const std::string& attributes, const std::string& content) {
  return "<" + tag + attributes + ">" + content + "</" + tag + ">";
}

std::string shownText(const ShownText& text) {
  std::string out;
  for (const TextPiece& piece : text) {
    // The note stands between double quotes in an attribute, so it is escaped like the text. A
    // Plain piece gets no element of its own to carry a title, so its note does not reach the
    // page.
    const std::string title = piece.note.empty() ? "" : " title=\"" + htmlEscaped(piece.note) + "\"";
    switch (piece.mark) {
      case TextPiece::Mark::Plain:
        out += htmlEscaped(piece.text);
        break;
      case TextPiece::Mark::Kept:
        out += element("span", " class=\"kept\"" + title, htmlEscaped(piece.text));
        break;
      case TextPiece::Mark::Dropped:
        // The word "dropped" that readers see after the text comes from the ::after rule in
        // kPageStyle, not from here.
        out += element("del", " class=\"dropped\"" + title, htmlEscaped(piece.text));
        break;
      case TextPiece::Mark::Elided:
        out += element("span", " class=\"elided\"" + title, htmlEscaped(piece.text));
        break;
      case TextPiece::Mark::Lowered:
        // Two classes together: kept gives the colours, lowered adds the dotted underline.
        out += element("span", " class=\"kept lowered\"" + title, htmlEscaped(piece.text));
        break;
    }
  }
  return element("pre", " class=\"css\"", out);
}

std::string fieldRow(const Shown& shown, const std::string& prefix, bool slot) {
  const bool unset = shown.given == false;
  // The quote stays open until both classes have had their turn: a slot that is not given ends up
  // with the class "slot unset", a given field that is no slot with no class attribute at all.
  std::string attributes = slot ? " class=\"slot" : "";
  if (unset) attributes += slot ? " unset" : " class=\"unset";
  if (!attributes.empty()) attributes += "\"";
  return element("tr", attributes,
                 element("td", "", htmlEscaped(prefix + shown.name)) + element("td", "", htmlEscaped(shown.text)) +
                     element("td", "", htmlEscaped(shown.css + (unset ? " (not given)" : ""))));
}

// Rows follow the order of the description: the fields, then each item, with the slots of its
// cell, if it has one, directly below it and indented by the slot class.
std::string recordDetails(const RecordDescription& d) {
  std::string rows;
  for (const Shown& field : d.fields) rows += fieldRow(field, "", false);
  for (const ItemDescription& item : d.items) {
    rows += fieldRow(item.shown, "item " + std::to_string(item.kind) + " ", false);
    if (!item.cell) continue;
    for (const Shown& slot : item.cell->slots) rows += fieldRow(slot, "", true);
  }
  // Slots are not counted, only fields and items. A record of 200 bytes with one field and two
  // items reads "Record: 200 bytes, 1 field, 2 items".
  const std::string summary = "Record: " + std::to_string(d.recordSize) + " bytes, " + std::to_string(d.fields.size()) +
                              (d.fields.size() == 1 ? " field, " : " fields, ") + std::to_string(d.items.size()) +
                              (d.items.size() == 1 ? " item" : " items");
  // With no rows the summary stands alone, without an empty table.
  return element("details", "",
                 element("summary", "", summary) + (rows.empty() ? "" : element("table", " class=\"fields\"", rows)));
}

// The first tag is the kind, by name for paragraph and character styles and by number for others,
// such as "styleKind 7". Each display item adds a tag of its own, and a basedOn of 0 adds none.
std::string tags(const RecordDescription& d) {
  std::string out = element(
      "span", " class=\"tag kind\"",
      d.kind == "paragraph" || d.kind == "character" ? d.kind + " style" : "styleKind " + std::to_string(d.styleKind));
  for (const ItemDescription& item : d.items) {
    if (item.kind == orv::record::item::kDisplay)
      out += element("span", " class=\"tag\"", htmlEscaped("display: " + item.shown.css));
  }
  if (d.basedOn != 0) out += element("span", " class=\"tag\"", "based on style " + std::to_string(d.basedOn));
  return element("div", " class=\"tags\"", out);
}

// The entries about marks use the same classes as shownText, so a change to those classes in
// kPageStyle shows in the legend and on the cards alike.
std::string legend(bool marksDropped) {
  std::string items = "<li>Samples are drawn from the records' fields and items, on 12pt paper.</li>";
  if (marksDropped) {
    items +=
        "<li><span class=\"kept\">kept</span>: the record carries the property</li>"
        "<li><del class=\"dropped\">margin</del>: no field or item of the record carries it</li>"
        "<li><span class=\"kept lowered\">color: #336699</span>: kept, as the lowering wrote it (with --modern)</li>";
  }
  return element("ul", " class=\"legend\"", items);
}

// Rules are numbered from 1; the anchor of rule 12 is r12.
std::string ruleNumber(std::uint32_t rule) { return std::to_string(rule + 1); }

// A list of links to rules gives the first this many and says how many more there are, so
// that a record many rules name does not fill the page with links.
constexpr std::size_t kRulesLinked = 50;

// "<a href="#r3">3</a> <a href="#r9">9</a>", and " and 12 more" past the first kRulesLinked.
std::string ruleLinks(std::span<const std::uint32_t> rules) {
  std::string links;
  // For 53 rules, linked is 50 and the text ends in " and 3 more"; for 50 or fewer every rule is
  // linked and nothing is added. An empty span gives an empty string.
  const std::size_t linked = std::min(rules.size(), kRulesLinked);
  for (std::size_t i = 0; i < linked; ++i) {
    const std::string number = ruleNumber(rules[i]);
    links += (i == 0 ? "<a href=\"#r" : " <a href=\"#r") + number + "\">" + number + "</a>";
  }
  if (linked < rules.size()) links += " and " + std::to_string(rules.size() - linked) + " more";
  return links;
}

}  // namespace

// The plural is made by adding an "s", so word must be one that takes it at its end: "more record"
// gives "1 more record" and "0 more records".
std::string counted(std::size_t count, std::string_view word) {
  return std::to_string(count) + " " + std::string(word) + (count == 1 ? "" : "s");
}

// The label is copied, so head may go once the constructor returns, but out is held by reference
// and must outlive the writer. The body and main elements are left open; closeOpen and finish end
// them.
PageWriter::PageWriter(OutputFile& out, const PageHead& head) : out_(out), textsLabel_(head.textsLabel) {
  const std::string source = htmlEscaped(head.source);
  const std::string meta =
      "<meta charset=\"utf-8\">"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
      "<meta name=\"color-scheme\" content=\"light dark\">" +
      element("title", "", "orvcss preview: " + source) +
      element("style", "", std::string(kPageStyle) + (head.showsLowering ? kLoweringStyle : ""));
  const std::string header =
      element("header", " class=\"page-head\"",
              element("h1", "", "Preview of the " + htmlEscaped(head.what) + " <code>" + source + "</code>") +
                  element("p", " class=\"summary\"", htmlEscaped(head.summary)) + legend(head.marksDropped));
  out_.write("<!DOCTYPE html>\n<html lang=\"en\">" + element("head", "", meta) + "<body>" + header + "\n<main>");
}

// Everything needed from the record is taken here, so the later calls for this card do not use it.
// The article element stays open until endCard.
void PageWriter::beginCard(const orv::recordblock::Record& record) {
  const RecordDescription d = describeRecord(record);
  // The first card is record-0. The same number goes to sampleHtml, which puts it in the sample's
  // data-record attribute, so the two can be matched.
  const std::size_t position = cards_++;
  out_.write("\n<article class=\"card\" id=\"record-" + std::to_string(position) + "\">" +
             element("div", "", element("h2", "", d.name.empty() ? "(no name)" : htmlEscaped(d.name)) + tags(d)) +
             element("div", " class=\"paper\"", sampleHtml(record, position)));
  // Built now, while the description is at hand, but written by endCard, because the fields come
  // below the CSS texts.
  details_ = recordDetails(d);
  cardHasTexts_ = false;
}

void PageWriter::cardText(const ShownText& text) {
  // The first text of a card opens the block and its label; later ones join it. A card without
  // texts therefore has neither, and endCard looks at the same flag to know whether a block needs
  // closing.
  if (!cardHasTexts_) out_.write("<div>" + element("p", " class=\"label\"", htmlEscaped(textsLabel_)));
  cardHasTexts_ = true;
  out_.write(shownText(text));
}

// The verb has to agree with the count: "1 more rule names this record" but "3 more rules name
// this record". After a cardText the line lands inside the texts block, which is still open.
void PageWriter::cardRuleLinks(std::span<const std::uint32_t> rules) {
  out_.write(element("p", " class=\"note\"",
                     counted(rules.size(), "more rule") + (rules.size() == 1 ? " names" : " name") +
                         " this record, shown at the end: " + ruleLinks(rules)));
}

// Closes the texts block before the note, so the note and the details are direct children of the
// card. An empty note adds no paragraph.
void PageWriter::endCard(std::string_view note) {
  std::string end = cardHasTexts_ ? "</div>" : "";
  if (!note.empty()) end += element("p", " class=\"note\"", htmlEscaped(note));
  out_.write(end + details_ + "</article>");
}

// Relies on one thing being open at a time: main until the first section begins, a section from
// then on. Whoever calls this and opens a section must set inSection_, or the next call writes the
// wrong end tag.
void PageWriter::closeOpen() { out_.write(inSection_ ? "</section>" : "</main>"); }

void PageWriter::beginLowering(std::string_view summary) {
  closeOpen();
  out_.write("\n<section class=\"lowering\">" + element("h2", "", "What the lowering did to the sheet as written") +
             element("p", " class=\"summary\"", htmlEscaped(summary)) + "\n");
  inSection_ = true;
}

void PageWriter::loweringRule(const ShownText& rule) { out_.write(shownText(rule) + "\n"); }

// Leaves both the section and its table open for the listedRecord lines; beginRules writes the
// table's end tag.
void PageWriter::beginListed(std::size_t records) {
  closeOpen();
  out_.write("\n<section class=\"listed\">" +
             element("h2", "", counted(records, "more record") + ", with the rules that name them") +
             "<table class=\"records\">");
  // The lines leave out the end tags HTML lets a table row and cell go without.
  out_.write("<tr><th>record<th>kind<th>rules");
  inSection_ = true;
  listing_ = true;
}

void PageWriter::listedRecord(std::string_view name, std::uint16_t styleKind, std::span<const std::uint32_t> rules) {
  line_ = "\n<tr><td>" + htmlEscaped(name, true) + "<td>" + kindWord(styleKind) + "<td>" + ruleLinks(rules);
  out_.write(line_);
}

// After a list the rules go on in the list's section, so only the table is ended. Otherwise what
// is open is closed and a new section begun, in the same class so that it looks alike.
void PageWriter::beginRules() {
  if (!listing_) {
    closeOpen();
    out_.write("\n<section class=\"listed\">");
    inSection_ = true;
  }
  out_.write(std::string(listing_ ? "</table>" : "") + element("h2", "", "The source rules, as written, by number") +
             "\n");
  listing_ = false;
}

// Rules must come in the order of the numbers given to ruleLinks, since the anchor is just a
// running count: the rule passed twelfth has index 11 and gets r12, the target of links made for
// index 11.
void PageWriter::rule(std::string_view text) {
  out_.write("<pre class=\"css\" id=\"r" + ruleNumber(rules_++) + "\">" + htmlEscaped(text, true) + "</pre>\n");
}

// Ends main when the page has cards alone, or the last section.
void PageWriter::finish() {
  closeOpen();
  out_.write("</body></html>\n");
}

}  // namespace orvtool
