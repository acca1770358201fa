// The preview of a style sheet: its records, each beside the rules whose selector group
// names it, a declaration counting as kept when its property, or a longhand of it, shows up
// in the record (see record_properties.h).
#include <string>
#include <unordered_map>
#include <vector>

#include "orvcss/ansi_text.h"
#include "orvcss/filter_calls.h"
#include "orvcss/preview_sources.h"
#include "orvcss/progress_bar.h"
#include "orvcss/record_description.h"
#include "orvcss/record_properties.h"
#include "orvcss/rule_texts.h"
#include "orvcss/text_format.h"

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

// The text the filter reads: UTF-16 after its byte-order mark, or 8-bit ANSI text, up to
// its first zero.
std::string styleSheetText(const std::vector<std::uint8_t>& bytes) {
  const bool little = bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE;
  const bool big = bytes.size() >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF;
  if (little || big) {
    std::u16string units;
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
      const auto unit = static_cast<char16_t>(little ? bytes[i] | (bytes[i + 1] << 8) : (bytes[i] << 8) | bytes[i + 1]);
      if (unit == 0) break;
      units.push_back(unit);
    }
    return utf8FromUtf16(units);
  }
  std::string text(bytes.begin(), bytes.end());
  return utf8FromAnsi(text.substr(0, text.find('\0')));
}

ShownText markedRule(std::string_view text, const RuleText& rule, const std::string& name, const PropertySet& carried,
                     std::size_t& dropped) {
  ShownText shown;
  if (rule.selectors.size() > kLargestGroupShown) {
    shown.push_back({name + " ", Mark::Plain, ""});
    shown.push_back({"/* and " + std::to_string(rule.selectors.size() - 1) + " more selectors */ ", Mark::Elided,
                     "the rest of this rule's selector group is not shown"});
  } else {
    shown.push_back({std::string(text.substr(rule.begin, rule.open - rule.begin)), Mark::Plain, ""});
  }
  std::size_t at = rule.open;
  for (const DeclarationText& declaration : rule.declarations) {
    shown.push_back({std::string(text.substr(at, declaration.begin - at)), Mark::Plain, ""});
    const std::string written(text.substr(declaration.begin, declaration.end - declaration.begin));
    if (!declaration.complete) {
      shown.push_back({written, Mark::Dropped, "not a declaration: it needs a property name, a colon and a value"});
      ++dropped;
    } else if (reachedRecord(declaration.property, carried)) {
      shown.push_back({written, Mark::Kept, ""});
    } else {
      shown.push_back({written, Mark::Dropped, "no field or item of this record carries " + declaration.property});
      ++dropped;
    }
    at = declaration.end;
  }
  shown.push_back({std::string(text.substr(at, rule.end - at)), Mark::Plain, ""});
  return shown;
}

}  // namespace

void previewStyleSheet(Host& host, const std::filesystem::path& path, std::vector<std::uint8_t> bytes,
                       OutputFile& out) {
  PreviewPage page{displayPath(path), "style sheet", "Source rules", "", true, {}, {}, {}, {}, {}};
  const std::string text = styleSheetText(bytes);
  const CheckedRecordBlock imported = importStyleSheetOf(host, path, std::move(bytes));

  const std::vector<RuleText> rules = splitRules(text);
  std::unordered_map<std::string, std::vector<std::uint32_t>> rulesOf;
  for (std::uint32_t i = 0; i < rules.size(); ++i) {
    for (const std::string& selector : rules[i].selectors) {
      std::vector<std::uint32_t>& list = rulesOf[selector];
      if (list.empty() || list.back() != i) list.push_back(i);
    }
  }
  // A large sheet gets cards for its first records only: the others are listed, a line each,
  // and its rules are shown once, so that the page stays about twice the sheet's size.
  const bool large = text.size() > kLargeSheetBytes || imported.recordCount() > kLargeSheetRecords;

  std::size_t dropped = 0;
  RecordProgress progress(host, imported.recordCount());
  imported.forEachRecord([&](const orv::recordblock::Record& record) {
    progress.advance();
    const std::string name = utf8FromUtf16(record.name);
    const auto found = rulesOf.find(name);
    if (large && page.cards.size() >= kCardsOfALargeSheet) {
      ListedRecord listed{name, kindWord(record.header.u16(orv::record::kStyleKind)),
                          static_cast<std::uint32_t>(page.ruleOrder.size()), 0};
      if (found != rulesOf.end()) {
        page.ruleOrder.insert(page.ruleOrder.end(), found->second.begin(), found->second.end());
        listed.rules = static_cast<std::uint32_t>(found->second.size());
      }
      page.listed.push_back(std::move(listed));
      return;
    }
    PreviewCard card{record, {}, ""};
    if (found == rulesOf.end()) {
      card.note = "No rule of the source text was found for this name.";
    } else {
      const PropertySet carried = carriedProperties(record);
      for (std::uint32_t rule : found->second)
        card.texts.push_back(markedRule(text, rules[rule], name, carried, dropped));
    }
    page.cards.push_back(std::move(card));
  });
  if (large) {
    for (const RuleText& rule : rules)
      page.rules.push_back(std::string_view(text).substr(rule.begin, rule.end - rule.begin));
  }
  page.summary = counted(imported.recordCount(), "record") + " from " + counted(rules.size(), "rule") + "; " +
                 (large ? "the first " + counted(page.cards.size(), "record") + " drawn, " : std::string()) +
                 counted(dropped, "declaration") + " marked dropped" + (large ? " in them." : ".");
  writePage(page, out);
}

}  // namespace orvtool
