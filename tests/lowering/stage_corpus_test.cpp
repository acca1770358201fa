// On each sheet of the shared corpus: the declarations of the filter's properties in style
// rules, and how many reach the style sheet the records are made from, through Orv_Import (the
// reader alone) and through Orv_ImportModern (the lowering, then the reader), each drop by its
// cause. Prints the table and holds the figures.
#include <gtest/gtest.h>

#include <filesystem>
#include <iomanip>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "css/model/stylesheet.h"
#include "css/model/vocabulary.h"
#include "css/reader/parse_stylesheet.h"
#include "lowering/lower_style_sheet.h"
#include "lowering/syntax/parser.h"
#include "support/shared_files.h"

namespace orv::lowering {
namespace {

// Folds just the first argument; the second must already be in lower case, or nothing with a
// letter in upper case there will match. The cast to unsigned char is needed because tolower is
// undefined for negative values other than EOF.
bool equalsLower(std::string_view text, std::string_view lower) {
  if (text.size() != lower.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (static_cast<char>(std::tolower(static_cast<unsigned char>(text[i]))) != lower[i]) return false;
  return true;
}

struct Counted {
  // Points into the lists the census holds, so it is good for as long as the census lives.
  const Declaration* declaration;
  bool inAtRule;  // a conditional or layer block, which the reader skips
  bool inNested;  // a rule inside a style rule
};

// The declarations of the filter's properties in the style rules of a sheet, at any depth.
class DeclarationCensus {
 public:
  // The values view the text they are parsed from, so the string must outlive the census. The
  // top-level rules may go when the constructor ends, because the declarations counted sit in
  // items_ and not in those rules.
  explicit DeclarationCensus(const std::string& css) {
    parseComponentValues(css, arena_, values_);
    std::vector<Rule> rules;
    parseStylesheet(ComponentRange(values_), rules);
    walkRules(rules, false, false);
  }
  const std::vector<Counted>& counted() const { return counted_; }

 private:
  void walkRules(const std::vector<Rule>& rules, bool inAtRule, bool inStyle) {
    for (const Rule& rule : rules) walkRule(rule, inAtRule, inStyle);
  }
  void walkRule(const Rule& rule, bool inAtRule, bool inStyle) {
    // A rule that ends in a semicolon, such as "@layer a;", holds no declarations.
    if (rule.block == nullptr) return;
    if (rule.isAtRule) {
      const bool conditional =
          equalsLower(rule.name, "media") || equalsLower(rule.name, "supports") || equalsLower(rule.name, "container");
      // The declarations of blocks such as @font-face or @keyframes are not a style rule's, so
      // they stay out of the totals altogether.
      if (!conditional && !equalsLower(rule.name, "layer")) return;  // no style rules inside
      // Inside a style rule a conditional block may hold bare declarations as well as rules, so it
      // is read as block contents and what it holds counts as nested. Outside one it holds a list
      // of rules.
      if (inStyle) {
        walkContents(*rule.block, true, true);
      } else {
        auto& nested = lists_.emplace_back();
        parseRuleList(childrenOf(*rule.block), nested);
        walkRules(nested, true, false);
      }
      return;
    }
    walkContents(*rule.block, inAtRule, inStyle);
  }
  void walkContents(const ComponentValue& block, bool inAtRule, bool nested) {
    // The list is filled before addresses of its elements are taken. When the recursion grows
    // items_, the inner vectors move but their elements stay where they are, so the pointers in
    // counted_ and the running loop remain valid.
    auto& items = items_.emplace_back();
    parseBlockContents(childrenOf(block), items);
    for (const BlockItem& item : items) {
      if (!item.isDeclaration) {
        // Whatever rule stands in a style rule's block is nested, while the at-rule flag is passed
        // on as it came.
        walkRule(item.rule, inAtRule, true);
      } else if (css::PropertyIdOf(item.declaration.name)) {
        // Names that PropertyIdOf does not know are not counted, so they appear neither in the
        // totals nor among the drops.
        counted_.push_back({&item.declaration, inAtRule, nested});
      }
    }
  }

  css::Arena arena_;
  std::vector<ComponentValue> values_;
  std::vector<std::vector<Rule>> lists_;
  std::vector<std::vector<BlockItem>> items_;
  std::vector<Counted> counted_;
};

// Whether the filter's reader keeps a declaration written so, in a rule of its own.
bool readerKeeps(std::string_view declaration) {
  css::Stylesheet sheet;
  const std::string rule = ".x { " + std::string(declaration) + " }";
  // A refusal can show as an error code, as a sheet without rules, or, below, as a rule without
  // declarations; all three count as not kept.
  if (css::ParseStyleSheet(rule, sheet) != 0 || sheet.isEmpty()) return false;
  return !sheet.rules().front().declarations.empty();
}

// The declaration without its !important marker.
std::string_view withoutImportance(std::string_view declaration) {
  // The last "!" is the one that can begin the marker; one inside a value is left alone, because
  // the text after it is not "important". Blanks around the word are trimmed, so "red ! important"
  // loses its marker too.
  const std::size_t bang = declaration.rfind('!');
  if (bang == std::string_view::npos) return declaration;
  std::string_view marker = declaration.substr(bang + 1);
  while (!marker.empty() && marker.front() == ' ') marker.remove_prefix(1);
  while (!marker.empty() && marker.back() == ' ') marker.remove_suffix(1);
  return equalsLower(marker, "important") ? declaration.substr(0, bang) : declaration;
}

// Why the reader refuses a declaration's value: the construct in it that the reader lacks. The
// !important marker is the cause only where the declaration is kept without it.
std::string refusalCause(std::string_view declaration) {
  const std::string_view unmarked = withoutImportance(declaration);
  // The sizes differ just where a marker was cut off.
  if (unmarked.size() != declaration.size() && readerKeeps(unmarked)) return "refused: !important";
  std::string text(unmarked);
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // The property's name is cut away so that its letters cannot match: "text-indent" contains "ex".
  // Without a colon, find gives npos, adding 1 wraps to 0, and the whole text is searched.
  const std::string value = text.substr(std::min(text.size(), text.find(':') + 1));
  const auto holds = [&](std::string_view part) { return value.find(part) != std::string::npos; };
  // The first match names the cause, so the order of the tests is part of the result: calc(1rem +
  // var(--x)) counts under var(). The rem test must precede the relative units, as "1rem" also
  // contains "em".
  if (holds("var(")) return "refused: var()";
  if (holds("calc(") || holds("min(") || holds("max(") || holds("clamp(")) return "refused: calc()/min()/max()";
  if (holds("rem")) return "refused: rem";
  if (holds("hsl") || holds("hwb(") || holds("lab(") || holds("lch(") || holds("rgb(") || holds("rgba("))
    return "refused: colour form";
  for (std::string_view keyword : {"inherit", "initial", "unset", "revert"})
    if (value.find(keyword) != std::string::npos) return "refused: CSS-wide keyword";
  if (holds("em") || holds("ex") || holds("ch") || holds("vw") || holds("vh")) return "refused: relative unit";
  return "refused: other value";
}

// Fates that do not drop the declaration share the default. figuresOf asks for a name just for
// entries that were dropped.
std::string fateName(DeclarationFate fate) {
  switch (fate) {
    case DeclarationFate::KeywordDropped:
      return "stage: CSS-wide keyword";
    case DeclarationFate::ContentsDropped:
      return "stage: display: contents";
    case DeclarationFate::FamiliesDropped:
      return "stage: platform families only";
    case DeclarationFate::CannotLower:
      return "stage: cannot lower";
    case DeclarationFate::Unresolved:
      return "stage: var() unresolved";
    case DeclarationFate::PrefixedTwin:
      return "stage: prefixed twin";
    default:
      return "kept";
  }
}

// Records what the lowering reports, keyed by the address where each declaration or block begins
// in the source text. A lookup from the census therefore succeeds only if both parses viewed the
// same string in memory, not equal copies of it.
class FateLog final : public DeclarationObserver {
 public:
  struct Entry {
    bool kept = false;
    DeclarationFate fate = DeclarationFate::AsWritten;
    std::string written;
  };
  void declarationLowered(const Declaration& declaration, DeclarationFate fate, std::string_view written) override {
    Entry& entry = entries_[declaration.source.data()];
    // A declaration may be reported more than once. Once a report says it was kept, later ones
    // change nothing; until then the latest replaces the earlier.
    if (entry.kept) return;
    entry = {!isDropped(fate), fate, std::string(written)};
  }
  void blockDropped(const Rule& rule, BlockDrop why) override {
    // The stored end is one past the block's last character. For a second report at the same
    // start, emplace leaves the first in place.
    dropped_.emplace(rule.source.data(), std::pair(rule.source.data() + rule.source.size(), why));
  }
  const Entry* find(const Declaration& declaration) const {
    const auto found = entries_.find(declaration.source.data());
    return found == entries_.end() ? nullptr : &found->second;
  }
  // Why the block that holds a declaration the stage did not tell of was dropped.
  std::optional<BlockDrop> droppedWith(const Declaration& declaration) const {
    const char* at = declaration.source.data();
    // Finds the last block that begins at or before the declaration, then checks its end. With
    // blocks at 10 to 50 and 80 to 90, a declaration at 60 steps back to the first, and 60 is past
    // 50, so none holds it; one at 20 lies inside.
    auto block = dropped_.upper_bound(at);
    if (block == dropped_.begin()) return std::nullopt;
    --block;
    if (at >= block->second.first) return std::nullopt;
    return block->second.second;
  }

 private:
  std::unordered_map<const char*, Entry> entries_;
  std::map<const char*, std::pair<const char*, BlockDrop>> dropped_;  // by where each begins: its end, why
};

std::string dropName(std::optional<BlockDrop> why) {
  // Neither a report of its own nor a dropped block around it: the test below requires that this
  // cause does not occur.
  if (!why) return "stage: not told";
  switch (*why) {
    case BlockDrop::NotForPrint:
      return "stage: @media not for print";
    case BlockDrop::Unsupported:
      return "stage: @supports false";
    case BlockDrop::Container:
      return "stage: @container";
    case BlockDrop::AtRuleRemoved:
      return "stage: at-rule removed";
    case BlockDrop::NestedTooDeep:
      return "stage: nested too deep";
    case BlockDrop::NoSelector:
      return "stage: no selector";
    case BlockDrop::SeveralLayers:
      return "stage: several layers";
  }
  return "";
}

// For each route, the count that gets through and the drops by cause add up to declarations,
// because figuresOf puts each declaration in exactly one of them.
struct Figures {
  std::size_t declarations = 0;
  std::size_t throughImport = 0;
  std::size_t throughModern = 0;
  // The same over distinct declarations (property and value as written), where one reaches
  // the records when any of its occurrences does.
  std::size_t distinct = 0;
  std::size_t distinctThroughImport = 0;
  std::size_t distinctThroughModern = 0;
  // The same over the declarations a printed page gets: all but those of conditional blocks
  // that do not match it.
  std::size_t forPrint = 0;
  std::size_t forPrintThroughModern = 0;
  std::size_t distinctForPrint = 0;
  std::size_t distinctForPrintThroughModern = 0;
  std::map<std::string, std::size_t> importDrops;
  std::map<std::string, std::size_t> modernDrops;
};

// The census and the lowering are given the same string object, which the address keys of FateLog
// depend on.
Figures figuresOf(const std::string& css) {
  const DeclarationCensus census(css);
  FateLog log;
  lowerStyleSheet(css, TextEncoding::utf8(), &log);
  Figures figures;
  struct Reached {
    bool throughImport = false;
    bool throughModern = false;
    bool forPrint = false;
  };
  std::map<std::string, Reached> distinct;
  for (const Counted& counted : census.counted()) {
    const Declaration& d = *counted.declaration;
    ++figures.declarations;
    bool throughImport = false;
    // The at-rule test comes first, so a declaration that is both in an at-rule block and nested
    // is counted once, under the at-rule.
    if (counted.inAtRule) {
      ++figures.importDrops["not read: in an at-rule block"];
    } else if (counted.inNested) {
      ++figures.importDrops["not read: in a nested rule"];
    } else if (readerKeeps(d.source)) {
      throughImport = true;
    } else {
      ++figures.importDrops[refusalCause(d.source)];
    }

    bool throughModern = false;
    const FateLog::Entry* entry = log.find(d);
    // A dropped block is looked for just where the declaration has no report of its own.
    const std::optional<BlockDrop> droppedWith = entry == nullptr ? log.droppedWith(d) : std::nullopt;
    // A printed page gets all but the conditional blocks it does not meet.
    const bool forPrint =
        !droppedWith || (*droppedWith != BlockDrop::NotForPrint && *droppedWith != BlockDrop::Unsupported &&
                         *droppedWith != BlockDrop::Container);
    if (entry == nullptr) {
      ++figures.modernDrops[dropName(droppedWith)];
    } else if (!entry->kept) {
      // Dropped by the lowering itself, so the cause is its fate. A declaration it kept can still
      // fail below, when the reader refuses the text the lowering wrote for it.
      ++figures.modernDrops[fateName(entry->fate)];
    } else if (readerKeeps(entry->written)) {
      throughModern = true;
    } else {
      ++figures.modernDrops[refusalCause(entry->written)];
    }
    figures.throughImport += throughImport ? 1 : 0;
    figures.throughModern += throughModern ? 1 : 0;
    figures.forPrint += forPrint ? 1 : 0;
    figures.forPrintThroughModern += forPrint && throughModern ? 1 : 0;

    // The name is folded to lower case but the value is kept as written, so "COLOR" and "color"
    // share an entry while "RED" and "red" do not. The marker is added in one spelling, however it
    // was written.
    std::string key(d.name);
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    key += ':';
    key += d.value.source();
    if (d.important) key += " !important";
    Reached& reached = distinct[key];
    // Flags are only ever turned on: a declaration that is dropped in a screen block but kept
    // elsewhere counts as having got through.
    reached.throughImport = reached.throughImport || throughImport;
    reached.throughModern = reached.throughModern || throughModern;
    reached.forPrint = reached.forPrint || forPrint;
  }
  figures.distinct = distinct.size();
  for (const auto& [key, reached] : distinct) {
    figures.distinctThroughImport += reached.throughImport ? 1 : 0;
    figures.distinctThroughModern += reached.throughModern ? 1 : 0;
    figures.distinctForPrint += reached.forPrint ? 1 : 0;
    // Getting through requires an entry in the log, and a declaration with an entry counts as for
    // print. Both flags are thus set by one occurrence, not pieced together from two.
    figures.distinctForPrintThroughModern += reached.forPrint && reached.throughModern ? 1 : 0;
  }
  return figures;
}

// A sheet with nothing to count gives 0 instead of a division by zero.
double percent(std::size_t part, std::size_t whole) { return whole == 0 ? 0.0 : 100.0 * double(part) / double(whole); }

TEST(StageCorpus, DeclarationsReachingTheRecords) {
  const std::filesystem::path& corpus = orvtest::kSharedCorpus;
  ORVTEST_NEED_DIRECTORY(corpus);
  // A map keyed by file name prints the sheets in the same order on each run, whatever order the
  // directory is listed in.
  std::map<std::string, Figures> sheets;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    if (entry.path().extension() != ".css") continue;
    const std::string name = entry.path().filename().string();
    const std::optional<std::string> css = orvtest::readSharedFile("corpus/" + name);
    // Must be an ASSERT, since the next line dereferences the result.
    ASSERT_TRUE(css) << name;
    sheets[name] = figuresOf(*css);
  }
  // With no sheets the loops below would have nothing to check and the test would pass.
  ASSERT_FALSE(sheets.empty());

  std::cout << std::fixed << std::setprecision(1);
  std::cout << "| Sheet | Declarations | Orv_Import | Orv_ImportModern | Distinct | Orv_Import | Orv_ImportModern |\n"
               "|---|---:|---:|---:|---:|---:|---:|\n";
  for (const auto& [name, f] : sheets)
    std::cout << "| " << name << " | " << f.declarations << " | " << f.throughImport << " ("
              << percent(f.throughImport, f.declarations) << " %) | " << f.throughModern << " ("
              << percent(f.throughModern, f.declarations) << " %) | " << f.distinct << " | " << f.distinctThroughImport
              << " (" << percent(f.distinctThroughImport, f.distinct) << " %) | " << f.distinctThroughModern << " ("
              << percent(f.distinctThroughModern, f.distinct) << " %) |\n";
  std::cout << "\nOf these, what a printed page gets (all but the blocks of conditions it does not meet):\n"
               "| Sheet | For print | Orv_ImportModern | Distinct for print | Orv_ImportModern |\n"
               "|---|---:|---:|---:|---:|\n";
  for (const auto& [name, f] : sheets)
    std::cout << "| " << name << " | " << f.forPrint << " | " << f.forPrintThroughModern << " ("
              << percent(f.forPrintThroughModern, f.forPrint) << " %) | " << f.distinctForPrint << " | "
              << f.distinctForPrintThroughModern << " (" << percent(f.distinctForPrintThroughModern, f.distinctForPrint)
              << " %) |\n";
  for (const auto& [name, f] : sheets) {
    std::cout << "\n" << name << ", dropped through Orv_Import:";
    for (const auto& [cause, count] : f.importDrops) std::cout << "\n  " << cause << ": " << count;
    std::cout << "\n" << name << ", dropped through Orv_ImportModern:";
    for (const auto& [cause, count] : f.modernDrops) std::cout << "\n  " << cause << ": " << count;
    std::cout << "\n";
  }

  // The shares that reach the records through Orv_ImportModern, as measured: of the distinct
  // declarations, and of the declarations a printed page gets. Floors that only rise as the
  // reader and the stage read more.
  struct Floors {
    double distinct;
    double forPrint;
  };
  // A sheet that is not listed here is still printed and still has its drops checked, but has no
  // floor to meet.
  const std::map<std::string, Floors> floors = {
      {"animate.css", {100.0, 100.0}}, {"bootstrap.css", {70.0, 81.0}},       {"bootstrap.min.css", {70.0, 81.0}},
      {"bulma.css", {72.0, 77.0}},     {"fontawesome-all.css", {80.0, 80.0}}, {"normalize.css", {89.0, 91.0}},
      {"pico.css", {59.0, 66.0}},
  };
  for (const auto& [name, f] : sheets) {
    std::size_t dropped = 0;
    for (const auto& [cause, count] : f.modernDrops) dropped += count;
    // Kept and dropped must add up to the total; a declaration counted twice or missed by
    // figuresOf would show here.
    EXPECT_EQ(f.throughModern + dropped, f.declarations) << name << ": every drop has its cause";
    EXPECT_EQ(f.modernDrops.count("stage: not told"), 0u) << name << ": the stage tells of every declaration";
    if (const auto floor = floors.find(name); floor != floors.end()) {
      EXPECT_GE(percent(f.distinctThroughModern, f.distinct), floor->second.distinct) << name;
      EXPECT_GE(percent(f.forPrintThroughModern, f.forPrint), floor->second.forPrint) << name;
    }
  }
  // The lowering must gain more than a tenth of the distinct declarations over the reader alone:
  // with 1000 distinct and 300 through the reader, at least 401 must get through. The division
  // rounds down.
  for (const char* framework : {"bootstrap.css", "bulma.css", "pico.css"}) {
    // Throws when the corpus lacks the sheet, which fails the test, so these three files have to
    // be present.
    const Figures& f = sheets.at(framework);
    EXPECT_GT(f.distinctThroughModern, f.distinctThroughImport + f.distinct / 10) << framework;
  }
}

}  // namespace
}  // namespace orv::lowering
