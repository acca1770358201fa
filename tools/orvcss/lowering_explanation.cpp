/*
 * Tells what the lowering made of each declaration of a style sheet, set against the sheet as
 * written. The constructor lowers the text with Reports listening, which notes fates and dropped
 * blocks by their offsets in the text; it sorts the notes, and Walk then parses the same text
 * again and looks up each declaration by its offset. Both passes must view the same buffer, since
 * offsets come from pointer differences. The walk fills the rules, up to a limit, and a summary of
 * all of them, from which the functions below make names, keys and a line of counts.
 */
#include "orvcss/lowering_explanation.h"

#include <algorithm>
#include <deque>
#include <tuple>
#include <unordered_set>
#include <utility>

#include "lowering/component_cursor.h"
#include "lowering/lower_style_sheet.h"
#include "lowering/nesting_limit.h"
#include "lowering/syntax/parser.h"
#include "orvcss/ansi_text.h"
#include "orvcss/text_format.h"

namespace orvtool {
namespace {

namespace lw = orv::lowering;
using lw::BlockDrop;
using lw::DeclarationFate;

// The result still views the original buffer, so its offset can be taken. Blank text gives a view
// of nothing, which has no place in the buffer.
std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\n\r\f");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\n\r\f") - first + 1);
}

// What the stage told, by where in the text each declaration and dropped block begins.
class Reports final : public lw::DeclarationObserver {
 public:
  // What was written for a declaration lies in `written`, from writtenAt, where it changed.
  struct Told {
    std::size_t at;
    // Offsets and not views, as `written` may move its storage while it grows.
    std::size_t writtenAt, writtenSize;
    DeclarationFate fate;
  };
  struct Dropped {
    std::size_t begin, end;
    BlockDrop why;
    std::string atRule;
  };

  // Keeps a view only, so the text must outlive this object and stay where it is.
  explicit Reports(std::string_view text) : text_(text) {}

  void declarationLowered(const lw::Declaration& declaration, DeclarationFate fate, std::string_view text) override {
    const bool changed = fate == DeclarationFate::Lowered || fate == DeclarationFate::Resolved;
    // The place is noted before the text is appended below. With 40 bytes in `written` and a new
    // text of 12, the entry gets 40 and 12; a fate that changes nothing gets a size of 0.
    told.push_back({offsetOf(declaration.source), written.size(), changed ? text.size() : 0, fate});
    if (changed) written += text;
  }
  LoweringOutcome outcomeOf(const Told& t) const {
    return {{LoweringFate::Told::Declaration, t.fate, {}}, written.substr(t.writtenAt, t.writtenSize)};
  }
  void blockDropped(const lw::Rule& rule, BlockDrop why) override {
    const std::size_t begin = offsetOf(rule.source);
    // The at-rule's name is copied into a string of its own; for a style rule it stays empty, by
    // which loweringFateName chooses its wording.
    dropped.push_back({begin, begin + rule.source.size(), why, rule.isAtRule ? std::string(rule.name) : ""});
  }

  // In the order of the text; a declaration's reports keep the order they were told in.
  void sort() {
    // Stable because one declaration can be reported several times at the same offset, and the
    // first report matters when the summary picks a fate.
    std::stable_sort(told.begin(), told.end(), [](const Told& a, const Told& b) { return a.at < b.at; });
    std::sort(dropped.begin(), dropped.end(), [](const Dropped& a, const Dropped& b) { return a.begin < b.begin; });
  }

  // Only meaningful for a piece that views this very text; a copy with equal characters would give
  // a senseless offset.
  std::size_t offsetOf(std::string_view piece) const { return static_cast<std::size_t>(piece.data() - text_.data()); }

  std::vector<Told> told;
  std::string written;
  std::vector<Dropped> dropped;  // none inside another: the stage tells of no block in a dropped one

 private:
  std::string_view text_;
};

// At least as many as the component values of the text.
std::size_t tokenCount(std::string_view text) {
  orv::css::Arena decoded;
  lw::Tokenizer tokenizer(text, decoded);
  lw::Token token;
  std::size_t count = 0;
  // Tokens inside blocks and functions count too, which is why the count can exceed the number of
  // component values. The End token does not.
  for (tokenizer.next(token); token.type != lw::TokenType::End; tokenizer.next(token)) ++count;
  return count;
}

// The sheet as written, walked as the stage reads it: rules at the top level and in
// conditional and layer blocks there, declarations and nested rules in every other block.
class Walk {
 public:
  // The constructor does the whole walk. The reports must be sorted by then, as they are looked up
  // by binary search.
  Walk(std::string_view text, Reports& reports, std::vector<WrittenRule>& rules, std::size_t kept,
       LoweringSummary& summary)
      : text_(text), reports_(reports), rules_(rules), kept_(kept), summary_(summary) {
    // The parse reserves room for a usual sheet and grows past it by doubling, which holds a
    // large sheet's values twice over while they move: counted first, they are made in place.
    values_.reserve(tokenCount(text));
    lw::parseComponentValues(text, arena_, values_);
    std::vector<lw::Rule> top;
    lw::parseStylesheet(lw::ComponentRange(values_), top);
    for (const lw::Rule& rule : top) block(rule, 0, false);
  }

 private:
  // Handles one rule whose block stands at `depth`, the top level being 0. A rule without a block,
  // such as @import, has no declarations and is passed over. inStyleRule tells whether a style
  // rule lies somewhere around this one.
  void block(const lw::Rule& rule, int depth, bool inStyleRule) {
    if (rule.block == nullptr) return;
    // The source up to where its block begins, such as "@media print" or ".a > .b", without the
    // blanks around it.
    const std::string_view prelude =
        trimmed(rule.source.substr(0, static_cast<std::size_t>(rule.block->source().data() - rule.source.data())));
    within_.push_back(prelude);
    // Inside a style rule these same at-rules can hold declarations directly, so there their
    // contents are read as a block and not as a list of rules.
    const bool ruleList =
        rule.isAtRule && !inStyleRule &&
        (lw::equalsIgnoringCase(rule.name, "media") || lw::equalsIgnoringCase(rule.name, "supports") ||
         lw::equalsIgnoringCase(rule.name, "layer") || lw::equalsIgnoringCase(rule.name, "container"));
    if (ruleList) {
      std::vector<lw::Rule>& rules = rulesAt(depth);
      rules.clear();
      lw::parseRuleList(lw::childrenOf(*rule.block), rules);
      // The recursion fills only the vectors of deeper levels, so the list at this depth is still
      // whole when the next rule is taken from it.
      for (std::size_t i = 0; i < rules.size(); ++i) nested(rulesAt(depth)[i], depth, false);
    } else {
      std::vector<lw::BlockItem>& items = itemsAt(depth);
      items.clear();
      lw::parseBlockContents(lw::childrenOf(*rule.block), items);
      // The surroundings run from the innermost outwards, without the rule itself: with "@media
      // print", ".a" and ".b" on the stack, the rule .b gets ".a", then "@media print". The number
      // stays 0 until add gives one.
      WrittenRule written{0, prelude, {within_.rbegin() + 1, within_.rend()}, {}};
      for (std::size_t i = 0; i < itemsAt(depth).size(); ++i) {
        const lw::BlockItem& item = itemsAt(depth)[i];
        if (item.isDeclaration) {
          written.declarations.push_back(declaration(item.declaration));
          continue;
        }
        // A nested rule ends the listing of the declarations before it, so that the order
        // written is kept.
        if (!written.declarations.empty()) add(std::exchange(written, WrittenRule{0, prelude, written.within, {}}));
        // Once a style rule has been entered this stays true all the way down, also through
        // at-rules nested in it.
        nested(item.rule, depth, !rule.isAtRule || inStyleRule);
      }
      // Declarations after the last nested rule form a listing of their own: ".a { color: red; .b
      // { top: 0 } left: 0 }" gives rule 1 for .a with color, rule 2 for .b, and rule 3 for .a
      // again with left.
      if (!written.declarations.empty()) add(std::move(written));
    }
    within_.pop_back();
  }

  // Blocks are followed one deeper than the stage follows them, so that those it drops for
  // their depth are listed.
  void nested(const lw::Rule& rule, int depth, bool inStyleRule) {
    // The limit itself is still followed: with a limit of 2, blocks at depths 0, 1 and 2 are
    // walked and one at 3 is only counted.
    if (depth + 1 <= lw::kMaxBlockDepth) return block(rule, depth + 1, inStyleRule);
    // Counts the block itself; what is nested inside it is neither looked at nor counted.
    if (rule.block != nullptr) ++summary_.deeperNotListed;
  }

  void add(WrittenRule rule) {
    // Numbers run on past the limit, so summary_.rules is the total, and the constructor can tell
    // from it that some rules were not kept.
    rule.number = ++summary_.rules;
    if (rules_.size() < kept_) rules_.push_back(std::move(rule));
  }

  // Also adds the declaration to the summary, whether or not its rule will be kept.
  WrittenDeclaration declaration(const lw::Declaration& d) {
    WrittenDeclaration written;
    written.text = d.source;
    const std::size_t at = reports_.offsetOf(d.source);
    // Finds the first of the reports made at this offset; the others follow it directly, as the
    // reports are sorted.
    const auto first = std::lower_bound(reports_.told.begin(), reports_.told.end(), at,
                                        [](const Reports::Told& t, std::size_t where) { return t.at < where; });
    // A group of many selectors may be told of many times: those alike are kept once.
    seen_.clear();
    for (auto told = first; told != reports_.told.end() && told->at == at; ++told) {
      LoweringOutcome outcome = reports_.outcomeOf(*told);
      // The fate is the first character of the key and the written text is the rest, so equal
      // texts with different fates both stay.
      if (seen_.insert(static_cast<char>(told->fate) + outcome.written).second)
        written.outcomes.push_back(std::move(outcome));
    }
    if (written.outcomes.empty()) {
      LoweringOutcome outcome;
      // The block before the first one that begins after `at` is the only candidate, as dropped
      // blocks do not nest. With blocks at 10 to 40 and 60 to 90, a declaration at 70 lies in the
      // second; one at 50 comes after the end of the first, and its fate remains "not told".
      const auto after = std::upper_bound(reports_.dropped.begin(), reports_.dropped.end(), at,
                                          [](std::size_t where, const Reports::Dropped& b) { return where < b.begin; });
      if (after != reports_.dropped.begin() && at < std::prev(after)->end) {
        outcome.fate.told = LoweringFate::Told::Block;
        outcome.fate.block = std::prev(after)->why;
        written.atRule = std::prev(after)->atRule;
      }
      // Added even when no block was found, so there is at least one outcome, on which front()
      // below relies.
      written.outcomes.push_back(std::move(outcome));
    }
    ++summary_.declarations;
    // Each declaration counts once in the summary, however many outcomes it has. A kept one takes
    // precedence: a declaration lowered for one selector and dropped for another counts as
    // lowered.
    const auto kept = std::find_if(written.outcomes.begin(), written.outcomes.end(),
                                   [](const LoweringOutcome& o) { return o.fate.kept(); });
    ++summary_.byFate[(kept != written.outcomes.end() ? *kept : written.outcomes.front()).fate];
    return written;
  }

  // The parsed contents of the blocks under way, one vector for each depth.
  std::vector<lw::BlockItem>& itemsAt(int depth) {
    while (items_.size() <= static_cast<std::size_t>(depth)) items_.emplace_back();
    return items_[static_cast<std::size_t>(depth)];
  }
  std::vector<lw::Rule>& rulesAt(int depth) {
    while (lists_.size() <= static_cast<std::size_t>(depth)) lists_.emplace_back();
    return lists_[static_cast<std::size_t>(depth)];
  }

  std::string_view text_;
  Reports& reports_;
  std::vector<WrittenRule>& rules_;
  std::size_t kept_;
  LoweringSummary& summary_;
  orv::css::Arena arena_;
  std::vector<lw::ComponentValue> values_;
  // A deque, because adding a deeper level at its end leaves references to the vectors before it
  // valid, and outer calls still hold such references. Blocks at the same depth use the same
  // vector in turn.
  std::deque<std::vector<lw::BlockItem>> items_;
  std::deque<std::vector<lw::Rule>> lists_;
  // The preludes of the rules around the current one, outermost first; block pushes one on entry
  // and pops it on leaving.
  std::vector<std::string_view> within_;
  std::unordered_set<std::string> seen_;  // the outcomes of the declaration at hand
};

}  // namespace

// Compares all three parts, so the one not in use should keep its default, as outcomeOf and Walk
// leave it; otherwise like fates would be counted apart.
bool LoweringFate::operator<(const LoweringFate& other) const {
  return std::tuple(told, declaration, block) < std::tuple(other.told, other.declaration, other.block);
}

// The "dropped: " at the start is more than wording: loweringCounts sorts the fates into kept and
// dropped by it.
std::string loweringFateName(const LoweringFate& fate, std::string_view atRule) {
  switch (fate.told) {
    case LoweringFate::Told::Not:
      return "not told by the lowering";
    case LoweringFate::Told::Block:
      switch (fate.block) {
        case BlockDrop::NotForPrint:
          return "dropped: @media not for print";
        case BlockDrop::Unsupported:
          return "dropped: @supports condition false";
        case BlockDrop::Container:
          return "dropped: in @container";
        case BlockDrop::AtRuleRemoved:
          // With the name "font-face" this gives "dropped: in a removed @font-face"; without a
          // name it says "at-rule".
          return "dropped: in a removed " + (atRule.empty() ? std::string("at-rule") : "@" + std::string(atRule));
        case BlockDrop::NestedTooDeep:
          return "dropped: nested too deep";
        case BlockDrop::NoSelector:
          return "dropped: no selector to write";
        case BlockDrop::SeveralLayers:
          return "dropped: a block of several layers";
      }
      break;
    case LoweringFate::Told::Declaration:
      switch (fate.declaration) {
        case DeclarationFate::AsWritten:
          return "passed through";
        case DeclarationFate::Lowered:
          return "lowered";
        case DeclarationFate::Resolved:
          return "var() resolved";
        case DeclarationFate::CustomProperty:
          return "a custom property (for var())";
        case DeclarationFate::KeywordDropped:
          return "dropped: a CSS-wide keyword";
        case DeclarationFate::ContentsDropped:
          return "dropped: display: contents";
        case DeclarationFate::FamiliesDropped:
          return "dropped: platform and emoji families only";
        case DeclarationFate::CannotLower:
          return "dropped: cannot be lowered";
        case DeclarationFate::Unresolved:
          return "dropped: var() without a value";
        case DeclarationFate::PrefixedTwin:
          return "dropped: prefixed beside the unprefixed property";
      }
      break;
  }
  // Reached only by a value outside the enumerators. As the switches have no default label, a
  // compiler can warn of an enumerator without a case.
  return "";
}

// One fixed word for each fate, independent of the wording above. The at-rule's name plays no
// part, so blocks of all removed at-rules share one key.
const char* loweringFateKey(const LoweringFate& fate) {
  switch (fate.told) {
    case LoweringFate::Told::Not:
      return "notTold";
    case LoweringFate::Told::Block:
      switch (fate.block) {
        case BlockDrop::NotForPrint:
          return "notForPrint";
        case BlockDrop::Unsupported:
          return "unsupported";
        case BlockDrop::Container:
          return "container";
        case BlockDrop::AtRuleRemoved:
          return "atRuleRemoved";
        case BlockDrop::NestedTooDeep:
          return "nestedTooDeep";
        case BlockDrop::NoSelector:
          return "noSelector";
        case BlockDrop::SeveralLayers:
          return "severalLayers";
      }
      break;
    case LoweringFate::Told::Declaration:
      switch (fate.declaration) {
        case DeclarationFate::AsWritten:
          return "passedThrough";
        case DeclarationFate::Lowered:
          return "lowered";
        case DeclarationFate::Resolved:
          return "resolved";
        case DeclarationFate::CustomProperty:
          return "customProperty";
        case DeclarationFate::KeywordDropped:
          return "cssWideKeyword";
        case DeclarationFate::ContentsDropped:
          return "displayContents";
        case DeclarationFate::FamiliesDropped:
          return "platformFamiliesOnly";
        case DeclarationFate::CannotLower:
          return "cannotLower";
        case DeclarationFate::Unresolved:
          return "varUnresolved";
        case DeclarationFate::PrefixedTwin:
          return "prefixedTwin";
      }
      break;
  }
  return "";
}

std::string loweringOutcomeText(const LoweringOutcome& outcome, std::string_view atRule) {
  std::string text = loweringFateName(outcome.fate, atRule);
  // Only lowered and resolved declarations have a written text, so other outcomes are their name
  // alone.
  if (!outcome.written.empty()) text += " to " + outcome.written;
  return text;
}

// Three declarations passed through and two that cannot be lowered give "5 declarations as
// written: 3 passed through; 2 dropped: 2 cannot be lowered".
std::string loweringCounts(const LoweringSummary& s) {
  constexpr std::string_view kDropped = "dropped: ";
  std::string kept, dropped;
  std::size_t droppedCount = 0;
  for (const auto& [fate, count] : s.byFate) {
    // Named without an at-rule, since one count may cover several of them.
    std::string name = loweringFateName(fate);
    const bool drop = name.starts_with(kDropped);
    // The prefix is cut from each name, as the line says "dropped" once before the whole list.
    if (drop) name.erase(0, kDropped.size());
    std::string& list = drop ? dropped : kept;
    list += (list.empty() ? "" : ", ") + std::to_string(count) + " " + name;
    if (drop) droppedCount += count;
  }
  std::string line =
      std::to_string(s.declarations) + (s.declarations == 1 ? " declaration" : " declarations") + " as written";
  if (!kept.empty()) line += ": " + kept;
  if (droppedCount != 0) line += "; " + std::to_string(droppedCount) + " dropped: " + dropped;
  if (s.deeperNotListed != 0)
    line += "; " + std::to_string(s.deeperNotListed) + (s.deeperNotListed == 1 ? " block" : " blocks") +
            " nested too deep to list";
  return line;
}

// The text is moved into the member first, as the reports and the walk both take offsets into it.
// It is handed to the lowering as UTF-8.
LoweringExplanation::LoweringExplanation(std::string text, std::size_t rulesKept) : text_(std::move(text)) {
  Reports reports(text_);
  lw::lowerStyleSheet(text_, lw::TextEncoding::utf8(), &reports);
  reports.sort();
  const Walk walk(text_, reports, rules_, rulesKept, summary_);
  if (rules_.size() < summary_.rules) keepOnlyTheTextOfTheRulesKept();
}

void LoweringExplanation::keepOnlyTheTextOfTheRulesKept() {
  // The rules kept are the first, and what they view of the text lies before the end of the
  // last of them.
  std::size_t end = 0;
  const auto reach = [&](std::string_view piece) {
    // A blank prelude views nothing, so no offset may be taken from it.
    if (piece.empty()) return;  // an empty prelude views nothing
    end = std::max(end, static_cast<std::size_t>(piece.data() - text_.data()) + piece.size());
  };
  // With no rule kept, the end stays at 0. A piece that begins at 30 and is 12 bytes long moves it
  // to 42 at least.
  for (const WrittenRule& rule : rules_) {
    reach(rule.prelude);
    for (const std::string_view around : rule.within) reach(around);
    for (const WrittenDeclaration& d : rule.declarations) reach(d.text);
  }
  std::string kept = text_.substr(0, end);
  const auto moved = [&](std::string_view& piece) {
    if (piece.empty()) {
      piece = {};
      return;
    }
    piece = std::string_view(kept).substr(static_cast<std::size_t>(piece.data() - text_.data()), piece.size());
  };
  for (WrittenRule& rule : rules_) {
    moved(rule.prelude);
    for (std::string_view& around : rule.within) moved(around);
    for (WrittenDeclaration& d : rule.declarations) moved(d.text);
  }
  text_ = std::move(kept);
}

// The mark at the start decides the reading: FF FE or FE FF means UTF-16, anything else 8-bit
// text. Either way the text ends at its first zero unit or byte, or where the bytes end, and the
// mark is not part of the result.
std::string utf8TextOf(std::span<const std::uint8_t> filterText) {
  const bool little = filterText.size() >= 2 && filterText[0] == 0xFF && filterText[1] == 0xFE;
  const bool big = filterText.size() >= 2 && filterText[0] == 0xFE && filterText[1] == 0xFF;
  if (little || big) {
    std::u16string units;
    // Starts after the two bytes of the mark and leaves out an odd byte at the end.
    for (std::size_t i = 2; i + 1 < filterText.size(); i += 2) {
      const auto unit = static_cast<char16_t>(little ? filterText[i] | (filterText[i + 1] << 8)
                                                     : (filterText[i] << 8) | filterText[i + 1]);
      if (unit == 0) break;
      units.push_back(unit);
    }
    return utf8FromUtf16(units);
  }
  std::string_view bytes(reinterpret_cast<const char*>(filterText.data()), filterText.size());
  // Without a zero byte find gives npos, and substr then keeps the whole text.
  bytes = bytes.substr(0, bytes.find('\0'));
  // Text with the UTF-8 mark is returned as it is, without a check of its bytes; text without a
  // mark is converted from ANSI.
  if (bytes.starts_with("\xEF\xBB\xBF")) return std::string(bytes.substr(3));
  return utf8FromAnsi(bytes);
}

}  // namespace orvtool
