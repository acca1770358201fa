#pragma once
// What the lowering stage did to each declaration of a style sheet as written, as the stage
// itself tells it (its observer): passed through, lowered or resolved (to what), or dropped
// and why, a block dropped whole giving its cause to every declaration inside it. One source
// of truth for import --explain --modern and the preview.
#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lowering/declaration_fate.h"

namespace orvtool {

// A declaration's fate, from the stage's report of it or of the block around it.
struct LoweringFate {
  enum class Told : std::uint8_t { Declaration, Block, Not };
  Told told = Told::Not;
  orv::lowering::DeclarationFate declaration = orv::lowering::DeclarationFate::AsWritten;
  orv::lowering::BlockDrop block = orv::lowering::BlockDrop::NotForPrint;

  bool kept() const { return told == Told::Declaration && !orv::lowering::isDropped(declaration); }
  bool operator<(const LoweringFate& other) const;
};

// "as written", "lowered", "dropped: @media not for print", ...; `atRule`, the name of the
// at-rule of a block removed whole.
std::string loweringFateName(const LoweringFate& fate, std::string_view atRule = {});
// Its JSON key in the summary: "asWritten", "notForPrint", ...
const char* loweringFateKey(const LoweringFate& fate);

struct LoweringOutcome {
  LoweringFate fate;
  std::string written;  // the text written for it, where the lowering changed it (UTF-8)
};

// The fate's name, and the text written for the declaration where that changed.
std::string loweringOutcomeText(const LoweringOutcome& outcome, std::string_view atRule);

struct WrittenDeclaration {
  std::string_view text;  // as written (UTF-8), in the explanation's text
  // Its fate; a rule whose selectors resolve var() apart has one for each selector (those
  // alike told once).
  std::vector<LoweringOutcome> outcomes;
  std::string atRule;  // the name of the at-rule removed around it, where it was
};

struct WrittenRule {
  std::size_t number = 0;                // from 1, among the blocks that hold declarations
  std::string_view prelude;              // its selectors or at-rule, as written
  std::vector<std::string_view> within;  // the preludes of the blocks around it, innermost first
  std::vector<WrittenDeclaration> declarations;
};

struct LoweringSummary {
  std::size_t rules = 0;  // as WrittenRule counts them
  std::size_t declarations = 0;
  std::map<LoweringFate, std::size_t> byFate;  // each declaration counted once, by its first kept outcome
  std::size_t deeperNotListed = 0;             // blocks nested deeper than the stage follows, and one more
};

// "14 declarations as written: 3 passed through, 2 lowered; 4 dropped: 2 @media not for print, ..."
std::string loweringCounts(const LoweringSummary& summary);

class LoweringExplanation {
 public:
  // text: the style sheet as written, UTF-8 (lowered as UTF-8: the tool links no conversion
  // of its own). Rules past the first `rulesKept` are summed up, not kept, nor the text past
  // those kept.
  explicit LoweringExplanation(std::string text, std::size_t rulesKept = SIZE_MAX);
  LoweringExplanation(const LoweringExplanation&) = delete;
  LoweringExplanation& operator=(const LoweringExplanation&) = delete;

  const std::vector<WrittenRule>& rules() const { return rules_; }
  const LoweringSummary& summary() const { return summary_; }

 private:
  void keepOnlyTheTextOfTheRulesKept();

  std::string text_;  // what the rules view
  std::vector<WrittenRule> rules_;
  LoweringSummary summary_;
};

// The UTF-8 text of the text handed to the filter (8-bit ANSI, or UTF-16 or UTF-8 behind a
// mark), up to its first zero.
std::string utf8TextOf(std::span<const std::uint8_t> filterText);

}  // namespace orvtool
