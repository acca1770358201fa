// The preview of a style sheet: its records, each beside the rules whose selector group
// names it, a declaration counting as kept when its property, or a longhand of it, shows up
// in the record (see record_properties.h).
#include <algorithm>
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
  // ASCII is the same in UTF-8: the common case is one copy.
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  const std::string_view before = text.substr(0, text.find('\0'));
  const bool ascii =
      std::all_of(before.begin(), before.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  return ascii ? std::string(before) : utf8FromAnsi(before);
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
  // The text is made once the filter is done with its own copies, and the bytes then go.
  const CheckedRecordBlock imported = importStyleSheetOf(host, path, bytes);
  const std::string text = styleSheetText(bytes);
  std::vector<std::uint8_t>().swap(bytes);

  // A large sheet gets cards for its first records only: the others are listed, a line each,
  // and its rules are shown once, so that the page stays about twice the sheet's size. Rules
  // are read twice, one at a time: for where they lie and whom they name, then for the
  // declarations of those the cards show.
  const bool large = text.size() > kLargeSheetBytes || imported.recordCount() > kLargeSheetRecords;
  std::unordered_map<std::string, std::vector<std::uint32_t>> rulesOf;
  std::uint32_t ruleCount = 0;
  forEachRule(text, [&](RuleText&& rule) {
    for (const std::string& selector : rule.selectors) {
      std::vector<std::uint32_t>& list = rulesOf[selector];
      if (list.empty() || list.back() != ruleCount) list.push_back(ruleCount);
    }
    if (large) page.rules.push_back(std::string_view(text).substr(rule.begin, rule.end - rule.begin));
    ++ruleCount;
  });

  RecordProgress progress(host, imported.recordCount());
  std::unordered_map<std::uint32_t, RuleText> shown;  // the rules of the cards, by number
  imported.forEachRecord([&](const orv::recordblock::Record& record) {
    progress.advance();
    const std::string name = utf8FromUtf16(record.name);
    const auto found = rulesOf.find(name);
    if (large && page.cards.size() >= kCardsOfALargeSheet) {
      ListedRecord listed{name, record.header.u16(orv::record::kStyleKind),
                          static_cast<std::uint32_t>(page.ruleOrder.size()), 0};
      if (found != rulesOf.end()) {
        page.ruleOrder.insert(page.ruleOrder.end(), found->second.begin(), found->second.end());
        listed.rules = static_cast<std::uint32_t>(found->second.size());
      }
      page.listed.push_back(std::move(listed));
      return;
    }
    if (found != rulesOf.end()) {
      for (std::uint32_t rule : found->second) shown.emplace(rule, RuleText{});
    }
    page.cards.push_back({record, {}, ""});
  });
  std::uint32_t number = 0;
  forEachRule(text, [&](RuleText&& rule) {
    const auto wanted = shown.find(number++);
    if (wanted != shown.end()) wanted->second = std::move(rule);
  });

  std::size_t dropped = 0;
  for (PreviewCard& card : page.cards) {
    const std::string name = utf8FromUtf16(card.record.name);
    const auto found = rulesOf.find(name);
    if (found == rulesOf.end()) {
      card.note = "No rule of the source text was found for this name.";
      continue;
    }
    const PropertySet carried = carriedProperties(card.record);
    for (std::uint32_t rule : found->second)
      card.texts.push_back(markedRule(text, shown[rule], name, carried, dropped));
  }
  page.summary = counted(imported.recordCount(), "record") + " from " + counted(ruleCount, "rule") + "; " +
                 (large ? "the first " + counted(page.cards.size(), "record") + " drawn, " : std::string()) +
                 counted(dropped, "declaration") + " marked dropped" + (large ? " in them." : ".");
  writePage(page, out);
}

}  // namespace orvtool
