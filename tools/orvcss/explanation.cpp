#include "orvcss/explanation.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "css/model/stylesheet.h"
#include "css/model/vocabulary.h"
#include "css/reader/parse_stylesheet.h"
#include "orvcss/ansi_text.h"
#include "orvcss/record_properties.h"
#include "orvcss/text_encoding.h"
#include "orvcss/text_format.h"

namespace orvtool {
namespace {

namespace css = orv::css;

std::string nameOf(css::PropertyId property) {
  return std::string(css::PropertyNameOf(property).value_or(std::string_view()));
}

// A piece of the text as written, less the blanks, comments and stray "}" the reader passes
// over in front of it.
std::string_view pieceAsWritten(std::string_view text, css::ReaderObserver::Extent extent) {
  std::string_view written = text.substr(extent.begin, extent.end - extent.begin);
  for (;;) {
    written.remove_prefix(std::min(written.find_first_not_of(" \t\n\r\f}"), written.size()));
    if (!written.starts_with("/*")) break;
    written.remove_prefix(std::min(written.find("*/"), written.size() - 2) + 2);
  }
  return written;
}

std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\n\r\f");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\n\r\f") - first + 1);
}

}  // namespace

void countDeclaration(ExplanationSummary& summary, const DeclarationFate& d) {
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

// What the reader told, kept small: texts and values are views into the style sheet's arena.
struct SheetExplanation::Reading final : css::ReaderObserver {
  // The longhands a declaration gave are those of its rule in the style sheet, from firstGiven.
  struct Seen {
    std::string_view text;
    css::PropertyId property;
    Refusal refusal;
    std::uint32_t firstGiven, given;
  };
  struct Piece {
    css::ReaderObserver::Extent extent;
    bool passedOver;
    std::string_view group;  // or the passed-over block
    std::uint32_t firstSelector, selectors, firstSeen, seen;
    std::size_t rule;  // its rule in the style sheet, where it gave declarations
  };

  std::string_view text;  // what is read
  css::Stylesheet stylesheet;
  std::vector<Piece> pieces;
  std::vector<css::Selector> selectors;
  std::vector<Seen> seen;
  std::unordered_set<const char*> important;  // where the values of important declarations lie
  const std::unordered_set<std::string>* detailed = nullptr;
  std::size_t rulesPerRecord = SIZE_MAX;
  std::unordered_map<std::string, std::size_t> keptOf;  // the rules kept so far of each detailed name
  std::vector<std::string> keptNames;                   // the detailed names of the rule being read, each once
  bool keeping = true;                                  // whether the declarations of the rule being read are kept
  RecordsCarrying carried;
  // Each selector text of the sheet as the sheet found it, with the last rule that names it,
  // and the values that win for the texts resolved so far, gathered as import gathers them.
  struct SelectorText {
    css::Stylesheet::TextRef ref;
    std::size_t lastRule;
  };
  std::unordered_map<std::string_view, SelectorText> textRefs;
  std::unordered_map<std::string_view, css::PropertyValues> resolved;
  std::size_t nextInOrder = 0;  // the rule that follows the one explained last

  // The value that wins for the property in the rules of the selector text; empty when none.
  std::string_view winnerOf(std::string_view selector, css::PropertyId property) {
    auto found = resolved.find(selector);
    if (found == resolved.end()) {
      found = resolved.try_emplace(selector).first;
      if (const auto ref = textRefs.find(selector); ref != textRefs.end()) {
        css::DeclarationRefs declarations;
        stylesheet.resolveInto(ref->second.ref, found->second, declarations);
      }
    }
    return found->second.valueOf(property);
  }

  void ruleBlock(std::string_view group, std::span<const css::Selector> parsed, std::string_view,
                 Extent extent) override {
    pieces.push_back({extent, false, stylesheet.arena().copy(trimmed(group)),
                      static_cast<std::uint32_t>(selectors.size()), static_cast<std::uint32_t>(parsed.size()),
                      static_cast<std::uint32_t>(seen.size()), 0, stylesheet.rules().size()});
    selectors.insert(selectors.end(), parsed.begin(), parsed.end());
    keeping = detailed == nullptr;
    keptNames.clear();
    if (keeping) return;
    for (const css::Selector& s : parsed) {
      std::string name = utf8FromAnsi(s.text());
      if (!detailed->contains(name) || std::find(keptNames.begin(), keptNames.end(), name) != keptNames.end()) continue;
      keeping = keeping || keptOf[name] < rulesPerRecord;
      keptNames.push_back(std::move(name));
    }
    if (keeping) {
      for (const std::string& name : keptNames) ++keptOf[name];
    }
  }
  void declaration(std::string_view text, css::PropertyId property, std::string_view value,
                   std::span<const css::Declaration> added) override {
    // Where important values lie is kept for every rule that names a detailed record, past
    // those kept too: one that is not kept may hold off a declaration of one that is.
    for (const css::Declaration& d : added) {
      if (d.important() && (keeping || !keptNames.empty())) important.insert(d.value().data());
    }
    if (!keeping) return;
    Refusal refusal = Refusal::None;
    if (property == css::kNoProperty) {
      refusal = text.find(':') == std::string_view::npos ? Refusal::NotADeclaration : Refusal::UnknownProperty;
    } else if (value.empty()) {
      refusal = Refusal::NotADeclaration;
    } else if (added.empty()) {
      refusal = Refusal::Refused;
    }
    const std::uint32_t firstGiven = pieces.back().seen == 0 ? 0 : seen.back().firstGiven + seen.back().given;
    seen.push_back(
        {stylesheet.arena().copy(text), property, refusal, firstGiven, static_cast<std::uint32_t>(added.size())});
    ++pieces.back().seen;
  }
  void passedOverBlock(std::string_view, Extent extent) override {
    pieces.push_back({extent, true, trimmed(pieceAsWritten(text, extent)), 0, 0, 0, 0, 0});
  }
};

RecordsCarrying whatRecordsCarry(const CheckedRecordBlock& records, const std::unordered_set<std::string>* detailed) {
  RecordsCarrying carrying;
  std::unordered_map<std::string_view, std::uint16_t> positions;
  records.forEachRecord([&](const orv::recordblock::Record& record) {
    if (detailed && !detailed->contains(utf8FromUtf16(record.name))) return;
    const auto [at, added] = carrying.byRecord.try_emplace(ansiFromUtf16(record.name));
    if (!added) return;
    for (const std::string_view name : carriedProperties(record)) {
      const auto [known, fresh] = positions.try_emplace(name, static_cast<std::uint16_t>(carrying.names.size()));
      if (fresh) carrying.names.push_back(name);
      at->second.push_back(known->second);
    }
  });
  return carrying;
}

SheetExplanation::SheetExplanation(std::string_view text, RecordsCarrying carried,
                                   const std::unordered_set<std::string>* detailed, std::size_t rulesPerRecord)
    : reading_(std::make_unique<Reading>()), text_(text) {
  reading_->detailed = detailed;
  reading_->rulesPerRecord = rulesPerRecord;
  reading_->text = text;
  reading_->carried = std::move(carried);
  css::ParseStyleSheet(text, reading_->stylesheet, reading_.get());
  reading_->stylesheet.forEachSelector([&](const css::Selector& selector, css::Stylesheet::TextRef ref, bool first) {
    if (first) reading_->textRefs.emplace(selector.text(), Reading::SelectorText{ref, 0});
  });
  for (std::size_t p = 0; p < reading_->pieces.size(); ++p) {
    const Reading::Piece& piece = reading_->pieces[p];
    for (std::uint32_t i = 0; i < piece.selectors; ++i) {
      const auto found = reading_->textRefs.find(reading_->selectors[piece.firstSelector + i].text());
      if (found != reading_->textRefs.end()) found->second.lastRule = p;
    }
  }
}

SheetExplanation::~SheetExplanation() = default;

std::size_t SheetExplanation::size() const { return reading_->pieces.size(); }

bool SheetExplanation::passedOver(std::size_t rule) const { return reading_->pieces[rule].passedOver; }

std::vector<std::string> SheetExplanation::selectors(std::size_t rule) const {
  const Reading::Piece& piece = reading_->pieces[rule];
  std::vector<std::string> names;
  for (std::uint32_t i = 0; i < piece.selectors; ++i) {
    names.push_back(utf8FromAnsi(reading_->selectors[piece.firstSelector + i].text()));
  }
  return names;
}

std::string SheetExplanation::asWritten(std::size_t rule) const {
  return utf8FromAnsi(pieceAsWritten(text_, reading_->pieces[rule].extent));
}

RuleFate SheetExplanation::explain(std::size_t index) const {
  Reading& r = *reading_;  // resolving caches the styles it makes
  const Reading::Piece& piece = r.pieces[index];
  RuleFate rule;
  rule.number = index + 1;
  rule.passedOver = piece.passedOver;
  rule.group = utf8FromAnsi(piece.group);
  // Explained in order, a selector text's values go with its last rule, so that a pass over the
  // sheet holds the values of the texts still to come back alone; out of order (a preview's
  // cards) they stay, so that no text is resolved more than once.
  const bool inOrder = index == 0 || index == r.nextInOrder;
  r.nextInOrder = index + 1;
  if (piece.passedOver) return rule;
  rule.selectors = selectors(index);

  // What each selector's record carries, read from the block as the rule is explained.
  std::vector<std::optional<PropertySet>> carried;
  for (std::uint32_t i = 0; i < piece.selectors; ++i) {
    const auto at = r.carried.byRecord.find(std::string(r.selectors[piece.firstSelector + i].text()));
    if (at == r.carried.byRecord.end()) {
      carried.emplace_back();
      continue;
    }
    PropertySet& set = carried.emplace_back(PropertySet()).value();
    for (const std::uint16_t name : at->second) set.insert(r.carried.names[name]);
  }
  for (std::uint32_t d = 0; d < piece.seen; ++d) {
    const Reading::Seen& seen = r.seen[piece.firstSeen + d];
    DeclarationFate fate;
    fate.text = utf8FromAnsi(seen.text);
    fate.property = seen.property == css::kNoProperty ? "" : nameOf(seen.property);
    fate.refusal = seen.refusal;
    for (std::uint32_t g = 0; g < seen.given; ++g) {
      const css::Declaration& mine = r.stylesheet.rules()[piece.rule].declarations[seen.firstGiven + g];
      LonghandFate longhand{nameOf(mine.propertyId()), utf8FromAnsi(mine.value()), mine.important(), {}};
      for (std::uint32_t i = 0; i < piece.selectors; ++i) {
        const std::string_view selector = r.selectors[piece.firstSelector + i].text();
        const std::string_view winner = r.winnerOf(selector, mine.propertyId());
        Fate result = Fate::Reached;
        if (winner.data() != mine.value().data()) {
          const bool held = !mine.important() && r.important.contains(winner.data());
          result = held ? Fate::OverriddenImportant : Fate::OverriddenLater;
        } else if (!carried[i]) {
          result = Fate::NoRecord;
        } else if (!reachedRecord(longhand.property, *carried[i])) {
          result = Fate::NotConverted;
        }
        longhand.fates.push_back(result);
      }
      fate.longhands.push_back(std::move(longhand));
    }
    rule.declarations.push_back(std::move(fate));
  }
  for (std::uint32_t i = 0; inOrder && i < piece.selectors; ++i) {
    const std::string_view selector = r.selectors[piece.firstSelector + i].text();
    const auto ref = r.textRefs.find(selector);
    if (ref != r.textRefs.end() && ref->second.lastRule == index) r.resolved.erase(selector);
  }
  return rule;
}

ExplanationSummary SheetExplanation::summary() const {
  ExplanationSummary summary;
  for (std::size_t i = 0; i < size(); ++i) {
    if (passedOver(i)) {
      ++summary.passedOver;
      continue;
    }
    ++summary.rules;
    for (const DeclarationFate& d : explain(i).declarations) countDeclaration(summary, d);
  }
  return summary;
}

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
  // 8-bit text after the UTF-8 mark is read as UTF-8, which the tool decodes as the filter does
  // where it is well-formed.
  if (text.size() >= 3 && text[0] == 0xEF && text[1] == 0xBB && text[2] == 0xBF) {
    try {
      const std::vector<std::uint8_t> wide =
          filterText(std::vector<std::uint8_t>(text.begin(), text.end()), TextEncoding::Utf8, "-");
      return textTheFilterReads(wide);
    } catch (const ToolError&) {
      // ill-formed: the filter replaces what it cannot read; the bytes are shown as they are
    }
  }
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

}  // namespace orvtool
