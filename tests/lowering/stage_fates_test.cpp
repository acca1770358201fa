// What the stage tells an observer: the fate of each declaration of the rules the page gets,
// and each block it drops whole, once, with why.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "lowering/lower_style_sheet.h"

namespace orv::lowering {
namespace {

// Records what the lowering stage tells its observer and compares it, line by line, with the
// expected text. reportsOf runs one style sheet through lowerStyleSheet with a Reports observer,
// whose two overrides turn each call into a line with the help of fateText and dropText. Both
// kinds of report go into one vector, so the tests check the order of the calls and their number
// as well as the words. The lowered CSS itself is not looked at here.
const char* fateText(DeclarationFate fate) {
  switch (fate) {
    case DeclarationFate::AsWritten:
      return "as written";
    case DeclarationFate::Lowered:
      return "lowered";
    case DeclarationFate::Resolved:
      return "resolved";
    case DeclarationFate::KeywordDropped:
      return "keyword";
    case DeclarationFate::ContentsDropped:
      return "contents";
    case DeclarationFate::FamiliesDropped:
      return "families";
    case DeclarationFate::CannotLower:
      return "cannot lower";
    case DeclarationFate::Unresolved:
      return "unresolved";
    case DeclarationFate::PrefixedTwin:
      return "prefixed twin";
    case DeclarationFate::CustomProperty:
      return "custom";
  }
  // The switch has no default, so a compiler that warns about unhandled enumerators can point out
  // a fate added without a text. Control gets here only for a value outside the cases above.
  return "";
}

// Works as fateText does. The words are part of the expected lines below, so a change here has to
// be made in the tables too.
const char* dropText(BlockDrop why) {
  switch (why) {
    case BlockDrop::NotForPrint:
      return "not for print";
    case BlockDrop::Unsupported:
      return "unsupported";
    case BlockDrop::Container:
      return "container";
    case BlockDrop::AtRuleRemoved:
      return "removed";
    case BlockDrop::NestedTooDeep:
      return "too deep";
    case BlockDrop::NoSelector:
      return "no selector";
    case BlockDrop::SeveralLayers:
      return "several layers";
  }
  return "";
}

// Each report as a line: "source: fate [written]" for a declaration, "block source: why".
class Reports final : public DeclarationObserver {
 public:
  void declarationLowered(const Declaration& declaration, DeclarationFate fate, std::string_view written) override {
    // Builds a string of its own, so the line stays valid after lowerStyleSheet has returned.
    std::string line = std::string(declaration.source) + ": " + fateText(fate);
    // The written text is compared for these two fates only; for the others a test sees just the
    // source and the fate.
    if (fate == DeclarationFate::Lowered || fate == DeclarationFate::Resolved)
      line += " [" + std::string(written) + "]";
    lines.push_back(line);
  }
  void blockDropped(const Rule& rule, BlockDrop why) override {
    lines.push_back("block " + std::string(rule.source) + ": " + dropText(why));
  }
  std::vector<std::string> lines;
};

std::vector<std::string> reportsOf(const std::string& css) {
  Reports reports;
  // The observer is a local passed by address, which is enough because its lines are read right
  // after the call.
  lowerStyleSheet(css, TextEncoding::utf8(), &reports);
  return reports.lines;
}

TEST(StageFates, EachDeclarationOfTheRulesThePageGets) {
  // In source order. There is no :root size, so 1rem comes out as 12pt. The prefixed box-sizing is
  // a twin only because the plain property stands in the same rule.
  const std::vector<std::string> expected = {
      "--c: red: custom",
      "color: var(--c): resolved [color: red]",
      "margin: 1rem: lowered [margin: 12pt]",
      "color: inherit: keyword",
      "display: contents: contents",
      "font-family: system-ui, emoji: families",
      "width: calc(1px + 1%): cannot lower",
      "border-color: var(--none): unresolved",
      "-webkit-box-sizing: border-box: prefixed twin",
      "box-sizing: border-box: as written",
  };
  EXPECT_EQ(reportsOf(".a { --c: red; color: var(--c); margin: 1rem; color: inherit; display: contents;"
                      " font-family: system-ui, emoji; width: calc(1px + 1%); border-color: var(--none);"
                      " -webkit-box-sizing: border-box; box-sizing: border-box }"),
            expected);
}

TEST(StageFates, BlocksDroppedWholeOnceEachWithWhy) {
  struct Case {
    const char* css;
    // Blocks and declarations mixed, in the order of the calls; an empty list demands that neither
    // override was called.
    std::vector<std::string> reports;
  };
  const Case cases[] = {
      {"@media screen { .a { color: red } }", {"block @media screen { .a { color: red } }: not for print"}},
      // Only the outermost block dropped is told; a matching block is unwrapped, not told.
      {"@media print { @media screen { @media print { .a { color: red } } } .b { color: red } }",
       {"block @media screen { @media print { .a { color: red } } }: not for print", "color: red: as written"}},
      {".a { @media (max-width: 10mm) { color: red } }",
       {"block @media (max-width: 10mm) { color: red }: not for print"}},
      {"@supports (display: nonsense) { .a { color: red } }",
       {"block @supports (display: nonsense) { .a { color: red } }: unsupported"}},
      {"@container (min-width: 1px) { .a { color: red } }",
       {"block @container (min-width: 1px) { .a { color: red } }: container"}},
      {"@font-face { font-family: X } @keyframes k { from { opacity: 0 } }",
       {"block @font-face { font-family: X }: removed", "block @keyframes k { from { opacity: 0 } }: removed"}},
      // The initial value serves var(), the block itself is not written.
      {"@property --w { initial-value: 2pt } .a { width: var(--w) }",
       {"block @property --w { initial-value: 2pt }: removed", "width: var(--w): resolved [width: 2pt]"}},
      {"@layer a, b { .a { color: red } }", {"block @layer a, b { .a { color: red } }: several layers"}},
      {"@layer 1a { .a { color: red } }", {"block @layer 1a { .a { color: red } }: removed"}},
      {".a@x { color: red }", {"block .a@x { color: red }: no selector"}},
      // Statements without a block drop nothing that holds declarations.
      {"@import \"x.css\"; @layer a, b; @charset \"utf-8\";", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(reportsOf(c.css), c.reports) << c.css;
}

TEST(StageFates, BlocksNestedTooDeepAreToldOnce) {
  std::string css;
  // The number in each class name tells which level a report came from.
  for (int i = 0; i < 40; ++i) css += ".n" + std::to_string(i) + " { color: red; ";
  css += std::string(40, '}');
  std::vector<std::string> reports = reportsOf(css);
  const auto deep =
      std::find_if(reports.begin(), reports.end(), [](const std::string& line) { return line.starts_with("block "); });
  // Stops the test here if no block was told, since the next lines dereference the iterator.
  ASSERT_NE(deep, reports.end());
  EXPECT_TRUE(deep->starts_with("block .n32 { color: red; .n33 {")) << *deep;
  EXPECT_TRUE(deep->ends_with(": too deep")) << *deep;
  // Erasing invalidates the iterator, so this comes after the checks that read through it.
  reports.erase(deep);
  // Levels .n0 to .n31 give 32 declarations; the eight from .n32 to .n39 go untold with their
  // block. Exact equality also rules out a second block line.
  EXPECT_EQ(reports, std::vector<std::string>(32, "color: red: as written"));
}

}  // namespace
}  // namespace orv::lowering
