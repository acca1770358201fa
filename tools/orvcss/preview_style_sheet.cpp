// The preview of a style sheet: its records, each beside the rules whose selector group
// names it, a declaration counting as kept when its property, or a longhand of it, shows up
// in the record (see record_properties.h).
#include <string>
#include <unordered_map>
#include <vector>

#include "orvcss/ansi_text.h"
#include "orvcss/filter_calls.h"
#include "orvcss/preview_sources.h"
#include "orvcss/record_properties.h"
#include "orvcss/rule_texts.h"
#include "orvcss/text_format.h"

namespace orvtool {
namespace {

using Mark = TextPiece::Mark;

// A group this large shows only the record's own selector.
constexpr std::size_t kLargestGroupShown = 6;

// The text the filter reads, as UTF-8: UTF-16 after its byte-order mark, UTF-8 after its
// byte-order mark, or 8-bit ANSI text, up to its first zero.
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
  text = text.substr(0, text.find('\0'));
  if (text.starts_with("\xEF\xBB\xBF")) return text.substr(3);
  return utf8FromAnsi(text);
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

PreviewPage previewOfStyleSheet(Host& host, const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  PreviewPage page{displayPath(path), "style sheet", "Source rules", "", true, {}, {}};
  CheckedRecordBlock imported = importStyleSheetOf(host, path, bytes);  // its bytes move into the page

  const std::string text = styleSheetText(bytes);
  const std::vector<RuleText> rules = splitRules(text);
  std::unordered_map<std::string, std::vector<std::size_t>> rulesOf;
  for (std::size_t i = 0; i < rules.size(); ++i) {
    for (const std::string& selector : rules[i].selectors) {
      std::vector<std::size_t>& list = rulesOf[selector];
      if (list.empty() || list.back() != i) list.push_back(i);
    }
  }

  std::size_t dropped = 0;
  for (const orv::recordblock::Record& record : imported.block.records) {
    PreviewCard card{record, {}, ""};
    const std::string name = utf8FromUtf16(record.name);
    const auto found = rulesOf.find(name);
    if (found == rulesOf.end()) {
      card.note = "No rule of the source text was found for this name.";
    } else {
      const PropertySet carried = carriedProperties(record);
      for (std::size_t rule : found->second)
        card.texts.push_back(markedRule(text, rules[rule], name, carried, dropped));
    }
    page.cards.push_back(std::move(card));
  }
  page.summary = counted(page.cards.size(), "record") + " from " + counted(rules.size(), "rule") + "; " +
                 counted(dropped, "declaration") + " marked dropped.";
  page.storage.push_back(std::move(imported.bytes));
  return page;
}

}  // namespace orvtool
