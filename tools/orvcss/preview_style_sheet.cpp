// The preview of a style sheet: its records, each beside the rules whose selector group
// names it, each declaration marked kept when it reached the record and dropped otherwise,
// with what became of it: the explanation of import --explain. With --modern the rules are
// those of the lowered text, and what the lowering changed, resolved or added is marked.
#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <unordered_set>
#include <vector>

#include "orvcss/ansi_text.h"
#include "orvcss/commands.h"
#include "orvcss/explanation.h"
#include "orvcss/filter_calls.h"
#include "orvcss/lowering_explanation.h"
#include "orvcss/preview_sources.h"
#include "orvcss/progress_bar.h"
#include "orvcss/rules_of_records.h"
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
// A card of a large sheet shows the texts of the first rules that name its record, and links
// to the others, shown at the end: a record that every rule names would otherwise show the
// whole sheet again.
constexpr std::size_t kRulesOnACardOfALargeSheet = 10;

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

// The rule as written, each declaration marked with what the lowering did: kept where it
// passed through, lowered where it was rewritten or resolved, dropped where it was, plain for
// a custom property, the written text or the cause said after it.
ShownText loweredRule(const WrittenRule& rule) {
  ShownText text;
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
    const Mark mark = custom ? Mark::Plain : !outcome.fate.kept() ? Mark::Dropped : passed ? Mark::Kept : Mark::Lowered;
    text.push_back({"\n  ", Mark::Plain, ""});
    text.push_back({std::string(d.text) + ";", mark, passed ? what : ""});
    if (!passed) text.push_back({" /* " + what + " */", Mark::Elided, "what the lowering did"});
  }
  text.push_back({"\n}", Mark::Plain, ""});
  return text;
}

// Every record's number in `rules`, in block order. The names of the first `count` records go
// to `drawn`, the kinds of the others, listed in the page, to `listedKinds`; a block of more
// records then gives way to one of its first `count`.
std::vector<std::uint32_t> nameRecords(std::optional<CheckedRecordBlock>& block, std::size_t count,
                                       RulesOfRecords& rules, std::unordered_set<std::string>& drawn,
                                       std::vector<std::uint16_t>& listedKinds, RecordProgress& progress) {
  namespace rb = orv::recordblock;
  const bool cut = block->recordCount() > count;
  std::vector<std::uint32_t> numbers;
  numbers.reserve(block->recordCount());
  std::vector<std::uint8_t> bytes(rb::kHeaderSize, 0);
  block->forEachRecord([&](const rb::Record& record) {
    progress.advance();
    const std::string name = utf8FromUtf16(record.name);
    numbers.push_back(rules.addRecord(name));
    if (numbers.size() > count) {
      listedKinds.push_back(record.header.u16(orv::record::kStyleKind));
      return;
    }
    drawn.insert(name);
    if (!cut) return;
    const auto whole = block->bytes().subspan(record.offset, record.header.u32(orv::record::kRecordSize));
    bytes.insert(bytes.end(), whole.begin(), whole.end());
  });
  if (!cut) return numbers;
  const orv::MutableByteView head(bytes.data(), rb::kHeaderSize);
  head.putU32(rb::kBlockSize, static_cast<std::uint32_t>(bytes.size()));
  head.putU32(rb::kHeaderSizeField, rb::kHeaderSize);
  head.putU32(rb::kRecordCount, static_cast<std::uint32_t>(count));
  block.emplace(std::move(bytes));
  return numbers;
}

}  // namespace

void previewStyleSheet(Host& host, const std::filesystem::path& path, std::vector<std::uint8_t> bytes,
                       OutputFile& out) {
  PageHead head{displayPath(path), "style sheet", "Source rules", "", true, host.modernImport};
  // With --modern the records are those of the lowered text, whose rules are explained. The
  // sheet is lowered by the filter once the tool has explained what the lowering does to it as
  // written, so that neither lowering runs beside the other's results; what stays of the sheet
  // as written is what tells a declaration the lowering wrote (made first: small, it would pin
  // what the tool's lowering gives back) and the rules the page shows of it: a large sheet's
  // (in bytes, or in rules as written) first rules, the others summed up.
  std::optional<WrittenDeclarations> source;
  std::optional<LoweringExplanation> lowering;
  std::size_t loweringShown = 0;
  if (host.modernImport) {
    const bool largeInBytes = bytes.size() > kLargeSheetBytes;
    source.emplace(utf8FromAnsi(textTheFilterReads(bytes)));
    lowering.emplace(utf8TextOf(bytes), largeInBytes ? kCardsOfALargeSheet : kLargeSheetRecords + 1);
    bytes = lowerForImport(host, path, bytes);
    const std::size_t total = lowering->summary().rules;
    loweringShown = largeInBytes || total > kLargeSheetRecords ? std::min(total, kCardsOfALargeSheet) : total;
  }
  // The reader's text is made once the filter is done with its own copies, and the bytes go.
  std::optional<CheckedRecordBlock> imported =
      host.modernImport ? importLoweredText(host, path, bytes) : importStyleSheetOf(host, path, bytes);
  const std::string text = textTheFilterReads(bytes);
  std::vector<std::uint8_t>().swap(bytes);
  const std::uint32_t recordCount = imported->recordCount();

  // A large sheet gets cards for its first records only: the others are listed, a line each,
  // and its rules are shown once, so that the page stays about twice the sheet's size. The
  // block then gives way to one of its first records before the sheet is read again, and only
  // their rules are explained: of those naming a card's record, the first
  // kRulesOnACardOfALargeSheet, which the card shows.
  const bool large = text.size() > kLargeSheetBytes || recordCount > kLargeSheetRecords;
  // The bar counts each record twice: as its name is taken, and as it is drawn or listed.
  RecordProgress progress(host, 2 * std::size_t{recordCount});
  RulesOfRecords rulesOf;
  std::unordered_set<std::string> drawn;
  std::vector<std::uint16_t> listedKinds;
  const std::vector<std::uint32_t> names =
      nameRecords(imported, large ? kCardsOfALargeSheet : recordCount, rulesOf, drawn, listedKinds, progress);
  const std::unordered_set<std::string>* detailed = large ? &drawn : nullptr;
  const SheetExplanation explanation(text, whatRecordsCarry(*imported, detailed), detailed, kRulesOnACardOfALargeSheet);
  std::vector<std::uint32_t> shownAs(explanation.size(), 0);  // the number the page gives a rule, from 0
  std::uint32_t rules = 0;
  for (std::uint32_t r = 0; r < explanation.size(); ++r) {
    if (explanation.passedOver(r)) continue;
    shownAs[r] = rules++;
    const std::vector<std::string> selectors = explanation.selectors(r);
    for (std::uint32_t s = 0; s < selectors.size(); ++s) rulesOf.addNaming(selectors[s], r, s);
  }
  rulesOf.finishNamings();

  // The cards' rules are explained twice: once for the summary's counts, at the top of the
  // page, and again as each is written, so that neither a card nor the cards wait in memory.
  const WrittenDeclarations* written = source ? &*source : nullptr;
  const std::size_t cards = imported->recordCount();
  MarkCounts counts;
  const auto shownOnItsCard = [&](std::size_t card) {
    const std::span<const RulesOfRecords::Naming> found = rulesOf.rulesOf(names[card]);
    return large ? found.first(std::min(found.size(), kRulesOnACardOfALargeSheet)) : found;
  };
  bool cardsLinkRules = false;
  for (std::size_t card = 0; card < cards; ++card) {
    progress.advance();
    for (const RulesOfRecords::Naming& n : shownOnItsCard(card)) {
      markedRule(explanation.explain(n.rule), n.selector, written, counts);
    }
    cardsLinkRules = cardsLinkRules || shownOnItsCard(card).size() < rulesOf.rulesOf(names[card]).size();
  }
  head.summary = counted(recordCount, "record") + " from " + counted(rules, "rule") + "; " +
                 (large ? "the first " + counted(cards, "record") + " drawn, " : std::string()) +
                 counted(counts.dropped, "declaration") + " marked dropped" +
                 (written != nullptr ? "; " + counted(counts.lowered, "declaration") + " from the lowering" : "") +
                 (large ? " in them." : ".");

  PageWriter page(out, head);
  std::size_t card = 0;
  std::vector<std::uint32_t> numbers;
  imported->forEachRecord([&](const orv::recordblock::Record& record) {
    page.beginCard(record);
    const std::span<const RulesOfRecords::Naming> found = rulesOf.rulesOf(names[card]);
    const std::span<const RulesOfRecords::Naming> shown = shownOnItsCard(card++);
    MarkCounts again;
    for (const RulesOfRecords::Naming& n : shown) {
      page.cardText(markedRule(explanation.explain(n.rule), n.selector, written, again));
    }
    if (shown.size() < found.size()) {
      numbers.clear();
      for (const RulesOfRecords::Naming& n : found.subspan(shown.size())) numbers.push_back(shownAs[n.rule]);
      page.cardRuleLinks(numbers);
    }
    page.endCard(found.empty() ? "No rule of the source text was found for this name." : "");
  });
  if (lowering) {
    const std::size_t total = lowering->summary().rules;
    page.beginLowering(loweringCounts(lowering->summary()) +
                       (loweringShown < total ? "; the first " + counted(loweringShown, "rule") + " shown" : ""));
    for (const WrittenRule& rule : std::span(lowering->rules()).first(loweringShown)) {
      page.loweringRule(loweredRule(rule));
    }
    lowering.reset();
  }
  if (!listedKinds.empty()) {
    page.beginListed(listedKinds.size());
    for (std::size_t i = 0; i < listedKinds.size(); ++i) {
      progress.advance();
      const std::uint32_t name = names[cards + i];
      numbers.clear();
      for (const RulesOfRecords::Naming& n : rulesOf.rulesOf(name)) numbers.push_back(shownAs[n.rule]);
      page.listedRecord(rulesOf.name(name), listedKinds[i], numbers);
    }
  }
  if (!listedKinds.empty() || cardsLinkRules) {
    page.beginRules();
    for (std::uint32_t r = 0; r < explanation.size(); ++r) {
      if (!explanation.passedOver(r)) page.rule(explanation.asWritten(r));
    }
  }
  page.finish();
}

}  // namespace orvtool
