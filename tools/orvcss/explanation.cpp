#include "orvcss/explanation.h"

#include <unordered_map>

#include "css/model/stylesheet.h"
#include "css/model/vocabulary.h"
#include "css/reader/parse_stylesheet.h"
#include "orvcss/ansi_text.h"
#include "orvcss/record_properties.h"
#include "orvcss/text_format.h"

namespace orvtool {
namespace {

namespace css = orv::css;

std::string nameOf(css::PropertyId property) {
  return std::string(css::PropertyNameOf(property).value_or(std::string_view()));
}

// What the reader tells, kept as the explanation's rules; the values of the declarations it
// gave are remembered by where they lie, which is how the resolved styles name them.
class Collector final : public css::ReaderObserver {
 public:
  struct Given {
    const char* value;
    bool important;
  };
  explicit Collector(const std::unordered_set<std::string>* detailed) : detailed_(detailed) {}

  std::vector<RuleFate> rules;
  std::vector<std::vector<std::vector<Given>>> given;  // per rule, per declaration, per longhand

  void ruleBlock(std::string_view group, std::span<const css::Selector> selectors, std::string_view,
                 Extent extent) override {
    RuleFate rule;
    rule.number = rules.size() + 1;
    rule.begin = extent.begin;
    rule.end = extent.end;
    rule.group = utf8FromAnsi(trimmed(group));
    keeping_ = detailed_ == nullptr;
    for (const css::Selector& s : selectors) {
      rule.selectors.push_back(std::string(s.text()));
      keeping_ = keeping_ || detailed_->contains(utf8FromAnsi(s.text()));
    }
    rules.push_back(std::move(rule));
    given.emplace_back();
  }
  void declaration(std::string_view text, css::PropertyId property, std::string_view value,
                   std::span<const css::Declaration> added) override {
    if (!keeping_) return;
    DeclarationFate fate;
    fate.text = utf8FromAnsi(text);
    fate.property = property == css::kNoProperty ? "" : nameOf(property);
    std::vector<Given> values;
    if (property == css::kNoProperty) {
      fate.refusal = text.find(':') == std::string_view::npos ? Refusal::NotADeclaration : Refusal::UnknownProperty;
    } else if (value.empty()) {
      fate.refusal = Refusal::NotADeclaration;
    } else if (added.empty()) {
      fate.refusal = Refusal::Refused;
    }
    for (const css::Declaration& d : added) {
      fate.longhands.push_back({nameOf(d.propertyId()), utf8FromAnsi(d.value()), d.important(), {}});
      values.push_back({d.value().data(), d.important()});
    }
    rules.back().declarations.push_back(std::move(fate));
    given.back().push_back(std::move(values));
  }
  void passedOverBlock(std::string_view block, Extent extent) override {
    RuleFate rule;
    rule.number = rules.size() + 1;
    rule.begin = extent.begin;
    rule.end = extent.end;
    rule.passedOver = true;
    rule.group = utf8FromAnsi(trimmed(block));
    rules.push_back(std::move(rule));
    given.emplace_back();
  }

 private:
  const std::unordered_set<std::string>* detailed_;
  bool keeping_ = true;  // whether the declarations of the rule being read are kept

  static std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\n\r\f");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\n\r\f") - first + 1);
  }
};

void count(ExplanationSummary& summary, const DeclarationFate& d) {
  ++summary.declarations;
  switch (d.refusal) {
    case Refusal::NotADeclaration:
      ++summary.notDeclarations;
      return;
    case Refusal::UnknownProperty:
      ++summary.unknown;
      return;
    case Refusal::Refused:
      ++summary.refused;
      return;
    case Refusal::None:
      break;
  }
  // A declaration counts once, by the best of its longhands' fates for any selector.
  Fate best = Fate::NoRecord;
  for (const LonghandFate& l : d.longhands) {
    for (Fate f : l.fates) best = std::min(best, f);
  }
  ++(best == Fate::Reached        ? summary.reached
     : best == Fate::NotConverted ? summary.notConverted
     : best == Fate::NoRecord     ? summary.noRecord
                                  : summary.overridden);
}

}  // namespace

const char* fateName(Fate fate) {
  switch (fate) {
    case Fate::Reached:
      return "reached";
    case Fate::NotConverted:
      return "not converted";
    case Fate::OverriddenLater:
      return "overridden by a later declaration";
    case Fate::OverriddenImportant:
      return "overridden by an important declaration";
    case Fate::NoRecord:
      return "no record";
  }
  return "";
}

const char* refusalName(Refusal refusal) {
  switch (refusal) {
    case Refusal::None:
      return "";
    case Refusal::NotADeclaration:
      return "not a declaration";
    case Refusal::UnknownProperty:
      return "unknown property";
    case Refusal::Refused:
      return "refused by validation";
  }
  return "";
}

std::string textTheFilterReads(std::span<const std::uint8_t> text) {
  const bool little = text.size() >= 2 && text[0] == 0xFF && text[1] == 0xFE;
  const bool big = text.size() >= 2 && text[0] == 0xFE && text[1] == 0xFF;
  if (little || big) {
    std::u16string units;
    for (std::size_t i = 2; i + 1 < text.size(); i += 2) {
      const auto unit = static_cast<char16_t>(little ? text[i] | (text[i + 1] << 8) : (text[i] << 8) | text[i + 1]);
      if (unit == 0) break;
      units.push_back(unit);
    }
    return ansiFromUtf16(units);
  }
  const std::string_view bytes(reinterpret_cast<const char*>(text.data()), text.size());
  return std::string(bytes.substr(0, bytes.find('\0')));
}

Explanation explainStyleSheet(std::string_view text, const CheckedRecordBlock& records,
                              const std::unordered_set<std::string>* detailed) {
  css::Stylesheet stylesheet;
  Collector collector(detailed);
  css::ParseStyleSheet(text, stylesheet, &collector);

  std::unordered_map<std::string, PropertySet> carried;
  records.forEachRecord([&](const orv::recordblock::Record& record) {
    const std::string name = utf8FromAnsi(ansiFromUtf16(record.name));
    if (!detailed || detailed->contains(name)) carried.emplace(name, carriedProperties(record));
  });

  std::unordered_map<const char*, bool> importantOf;  // by where a value lies
  for (const auto& rule : collector.given) {
    for (const auto& declaration : rule) {
      for (const Collector::Given& g : declaration) importantOf.emplace(g.value, g.important);
    }
  }

  Explanation explanation;
  for (std::size_t r = 0; r < collector.rules.size(); ++r) {
    RuleFate& rule = collector.rules[r];
    if (rule.passedOver) {
      ++explanation.summary.passedOver;
      continue;
    }
    ++explanation.summary.rules;
    for (std::size_t d = 0; d < rule.declarations.size(); ++d) {
      DeclarationFate& declaration = rule.declarations[d];
      for (std::size_t l = 0; l < declaration.longhands.size(); ++l) {
        LonghandFate& longhand = declaration.longhands[l];
        const Collector::Given& mine = collector.given[r][d][l];
        const css::PropertyId property = css::PropertyIdOf(longhand.property).value_or(css::kNoProperty);
        for (const std::string& selector : rule.selectors) {
          const std::string_view winner = stylesheet.resolve(selector).valueOf(property);
          const auto record = carried.find(utf8FromAnsi(selector));
          Fate fate = Fate::Reached;
          if (winner.data() != mine.value) {
            const auto other = importantOf.find(winner.data());
            const bool held = !mine.important && other != importantOf.end() && other->second;
            fate = held ? Fate::OverriddenImportant : Fate::OverriddenLater;
          } else if (record == carried.end()) {
            fate = Fate::NoRecord;
          } else if (!reachedRecord(longhand.property, record->second)) {
            fate = Fate::NotConverted;
          }
          longhand.fates.push_back(fate);
        }
      }
      count(explanation.summary, declaration);
    }
  }
  explanation.rules = std::move(collector.rules);
  for (RuleFate& rule : explanation.rules) {
    for (std::string& selector : rule.selectors) selector = utf8FromAnsi(selector);
  }
  return explanation;
}

}  // namespace orvtool
