// The preview of a style sheet: its records, each beside the rules whose selector group
// names it, each declaration marked kept when it reached the record and dropped otherwise,
// with what became of it: the explanation of import --explain. With --modern the rules are
// those of the lowered text, and what the lowering changed, resolved or added is marked.
#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "orvcss/ansi_text.h"
#include "orvcss/commands.h"
#include "orvcss/explanation.h"
#include "orvcss/filter_calls.h"
#include "orvcss/lowering_explanation.h"
#include "orvcss/preview_sources.h"
#include "orvcss/progress_bar.h"
#include "orvcss/text_format.h"
#include "orvcss/written_declarations.h"

namespace orvtool {
namespace {

using Mark = TextPiece::Mark;

// A group this large shows only the record's own selector.
constexpr std::size_t kLargestGroupShown = 6;
// A sheet above this many bytes, or of more records, is large: cards (about 2 KB each) are
// drawn for its first records only.
constexpr std::size_t kLargeSheetBytes = 2'000'000;
constexpr std::size_t kLargeSheetRecords = 1000;
constexpr std::size_t kCardsOfALargeSheet = 200;

// A rule and the position of the record's selector in its group.
struct RuleOfRecord {
  std::uint32_t rule;
  std::uint32_t selector;
};

// The declaration as the card marks it for the record of one selector: kept where a longhand
// reached it, dropped with why otherwise. With `source`, the text before lowering, a kept
// declaration it does not write is the lowering's.
TextPiece markedDeclaration(const DeclarationFate& d, std::size_t selector, const WrittenDeclarations* source) {
  if (d.refusal != Refusal::None) return {d.text + ";", Mark::Dropped, refusalName(d.refusal)};
  Fate best = Fate::NoRecord;
  for (const LonghandFate& l : d.longhands) best = std::min(best, l.fates[selector]);
  if (best == Fate::Reached && source != nullptr && !source->contains(d.text))
    return {d.text + ";", Mark::Lowered, "changed, resolved or added by the lowering"};
  if (best == Fate::Reached) return {d.text + ";", Mark::Kept, ""};
  return {d.text + ";", Mark::Dropped, fateName(best)};
}

struct MarkCounts {
  std::size_t dropped = 0, lowered = 0;
};

ShownText markedRule(const RuleFate& rule, std::size_t selector, const WrittenDeclarations* source,
                     MarkCounts& counts) {
  ShownText shown;
  if (rule.selectors.size() > kLargestGroupShown) {
    shown.push_back({rule.selectors[selector] + " ", Mark::Plain, ""});
    shown.push_back({"/* and " + std::to_string(rule.selectors.size() - 1) + " more selectors */ ", Mark::Elided,
                     "the rest of this rule's selector group is not shown"});
    shown.push_back({"{", Mark::Plain, ""});
  } else {
    shown.push_back({rule.group + " {", Mark::Plain, ""});
  }
  for (const DeclarationFate& d : rule.declarations) {
    shown.push_back({"\n  ", Mark::Plain, ""});
    shown.push_back(markedDeclaration(d, selector, source));
    counts.dropped += shown.back().mark == Mark::Dropped;
    counts.lowered += shown.back().mark == Mark::Lowered;
  }
  shown.push_back({"\n}", Mark::Plain, ""});
  return shown;
}

// The rules of the sheet as written, each declaration marked with what the lowering did: kept
// where it passed through, lowered where it was rewritten or resolved, dropped where it was,
// plain for a custom property, the written text or the cause said after it. A large sheet (in
// bytes, or in rules as written) shows its first rules.
void showLowering(const LoweringExplanation& lowering, std::size_t sheetBytes, PreviewPage& page) {
  page.loweringSummary = loweringCounts(lowering.summary());
  const std::span<const WrittenRule> rules(lowering.rules());
  const bool large = sheetBytes > kLargeSheetBytes || rules.size() > kLargeSheetRecords;
  const std::size_t shown = large ? std::min(rules.size(), kCardsOfALargeSheet) : rules.size();
  if (shown < rules.size()) page.loweringSummary += "; the first " + counted(shown, "rule") + " shown";
  for (const WrittenRule& rule : rules.first(shown)) {
    ShownText& text = page.lowering.emplace_back();
    std::string head(rule.prelude);
    for (const std::string_view around : rule.within) head += " /* inside " + std::string(around) + " */";
    text.push_back({head + " {", Mark::Plain, ""});
    for (const WrittenDeclaration& d : rule.declarations) {
      const LoweringOutcome& outcome = d.outcomes.front();
      const std::string what = loweringOutcomeText(outcome, d.atRule);
      const bool passed = outcome.fate.told == LoweringFate::Told::Declaration &&
                          outcome.fate.declaration == orv::lowering::DeclarationFate::AsWritten;
      const bool custom = outcome.fate.told == LoweringFate::Told::Declaration &&
                          outcome.fate.declaration == orv::lowering::DeclarationFate::CustomProperty;
      const Mark mark = custom                 ? Mark::Plain
                        : !outcome.fate.kept() ? Mark::Dropped
                        : passed               ? Mark::Kept
                                               : Mark::Lowered;
      text.push_back({"\n  ", Mark::Plain, ""});
      text.push_back({std::string(d.text) + ";", mark, passed ? what : ""});
      if (!passed) text.push_back({" /* " + what + " */", Mark::Elided, "what the lowering did"});
    }
    text.push_back({"\n}", Mark::Plain, ""});
  }
}

// A block of the first `count` records; the others are listed in the page (their rules found
// later), and the names of those kept go to `drawn`.
CheckedRecordBlock firstRecords(const CheckedRecordBlock& block, std::size_t count, PreviewPage& page,
                                std::unordered_set<std::string>& drawn) {
  namespace rb = orv::recordblock;
  std::vector<std::uint8_t> bytes(rb::kHeaderSize, 0);
  std::uint32_t kept = 0;
  block.forEachRecord([&](const rb::Record& record) {
    const std::string name = utf8FromUtf16(record.name);
    if (kept == count) {
      page.listed.push_back({page.listedNames.size(), static_cast<std::uint32_t>(name.size()),
                             record.header.u16(orv::record::kStyleKind), 0, 0});
      page.listedNames += name;
      return;
    }
    const auto whole = block.bytes().subspan(record.offset, record.header.u32(orv::record::kRecordSize));
    bytes.insert(bytes.end(), whole.begin(), whole.end());
    drawn.insert(name);
    ++kept;
  });
  const orv::MutableByteView head(bytes.data(), rb::kHeaderSize);
  head.putU32(rb::kBlockSize, static_cast<std::uint32_t>(bytes.size()));
  head.putU32(rb::kHeaderSizeField, rb::kHeaderSize);
  head.putU32(rb::kRecordCount, kept);
  return CheckedRecordBlock(std::move(bytes));
}

}  // namespace

void previewStyleSheet(Host& host, const std::filesystem::path& path, std::vector<std::uint8_t> bytes,
                       OutputFile& out) {
  PreviewPage page{displayPath(path), "style sheet", "Source rules", "", true, {}, {}, {}, {}, {}, {}, {}, {}};
  // With --modern, what the lowering did to the sheet as written, explained and gone before
  // the filter is called.
  if (host.modernImport) showLowering(LoweringExplanation(utf8TextOf(bytes)), bytes.size(), page);
  // The reader's text is made once the filter is done with its own copies, and the bytes go.
  std::optional<CheckedRecordBlock> imported = importStyleSheetOf(host, path, bytes);
  // With --modern the records are those of the lowered text, whose rules are explained.
  std::optional<WrittenDeclarations> source;
  if (host.modernImport) source.emplace(utf8FromAnsi(textTheFilterReads(bytes)));
  const std::string text = textTheFilterReads(host.modernImport ? lowerStyleSheet(host, path, bytes) : bytes);
  std::vector<std::uint8_t>().swap(bytes);
  const std::uint32_t recordCount = imported->recordCount();

  // A large sheet gets cards for its first records only: the others are listed, a line each,
  // and its rules are shown once, so that the page stays about twice the sheet's size. The
  // block then gives way to one of its first records before the sheet is read again, and only
  // their rules are explained.
  const bool large = text.size() > kLargeSheetBytes || recordCount > kLargeSheetRecords;
  std::unordered_set<std::string> drawn;
  if (large) imported.emplace(firstRecords(*imported, kCardsOfALargeSheet, page, drawn));
  const std::unordered_set<std::string>* detailed = large ? &drawn : nullptr;
  const SheetExplanation explanation(text, whatRecordsCarry(*imported, detailed), detailed);
  std::unordered_map<std::string, std::vector<RuleOfRecord>> rulesOf;
  std::vector<std::uint32_t> shownAs(explanation.size(), 0);  // the number the page gives a rule, from 0
  std::uint32_t rules = 0;
  for (std::uint32_t r = 0; r < explanation.size(); ++r) {
    if (explanation.passedOver(r)) continue;
    shownAs[r] = rules++;
    const std::vector<std::string> selectors = explanation.selectors(r);
    for (std::uint32_t s = 0; s < selectors.size(); ++s) {
      std::vector<RuleOfRecord>& list = rulesOf[selectors[s]];
      if (list.empty() || list.back().rule != r) list.push_back({r, s});
    }
    if (large) page.rules.push_back(explanation.asWritten(r));
  }
  for (ListedRecord& listed : page.listed) {
    listed.firstRule = static_cast<std::uint32_t>(page.ruleOrder.size());
    const auto found = rulesOf.find(page.listedNames.substr(listed.nameAt, listed.nameSize));
    if (found == rulesOf.end()) continue;
    for (const RuleOfRecord& r : found->second) page.ruleOrder.push_back(shownAs[r.rule]);
    listed.rules = static_cast<std::uint32_t>(found->second.size());
  }

  MarkCounts counts;
  const WrittenDeclarations* written = source ? &*source : nullptr;
  RecordProgress progress(host, imported->recordCount());
  imported->forEachRecord([&](const orv::recordblock::Record& record) {
    progress.advance();
    PreviewCard card{record, {}, ""};
    const auto found = rulesOf.find(utf8FromUtf16(record.name));
    if (found == rulesOf.end()) {
      card.note = "No rule of the source text was found for this name.";
    } else {
      for (const RuleOfRecord& r : found->second) {
        card.texts.push_back(markedRule(explanation.explain(r.rule), r.selector, written, counts));
      }
    }
    page.cards.push_back(std::move(card));
  });
  page.summary = counted(recordCount, "record") + " from " + counted(rules, "rule") + "; " +
                 (large ? "the first " + counted(page.cards.size(), "record") + " drawn, " : std::string()) +
                 counted(counts.dropped, "declaration") + " marked dropped" +
                 (written != nullptr ? "; " + counted(counts.lowered, "declaration") + " from the lowering" : "") +
                 (large ? " in them." : ".");
  writePage(page, out);
}

}  // namespace orvtool
