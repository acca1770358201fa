#pragma once
// The preview page: one card per record, in block order, each with the record's sample,
// its name and kind, the CSS text shown beside it and the record's fields. One
// self-contained HTML file: inline CSS, no script, nothing loaded from elsewhere.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "hostblocks/record_block.h"
#include "orvcss/output_file.h"

namespace orvtool {

// A stretch of CSS text as the card shows it.
struct TextPiece {
  // Lowered: kept, in a form the lowering stage wrote (not so in the source text).
  enum class Mark { Plain, Kept, Dropped, Elided, Lowered };
  std::string text;  // UTF-8, not yet escaped
  Mark mark = Mark::Plain;
  std::string note;  // shown on hover
};
using ShownText = std::vector<TextPiece>;

// What the head of the page says.
struct PageHead {
  std::string source;      // the input's path as given
  std::string what;        // "style sheet" or "document block"
  std::string textsLabel;  // the heading of the CSS text on each card
  std::string summary;
  bool marksDropped = false;   // explains the dropped marks in the legend
  bool showsLowering = false;  // a section tells what the lowering did (with --modern)
};

// Writes the page as it is made, in its order: the head, the cards, with --modern what the
// lowering did to the sheet as written, and for a large sheet the records past the cards, a
// line each, then the sheet's rules, each once, as written. It keeps nothing of what it has
// written.
class PageWriter {
 public:
  PageWriter(OutputFile& out, const PageHead& head);

  // The next card, in three steps: its record (whose name, kind and sample open it), each CSS
  // text beside the sample, and last what is said when there is no text to show or about the
  // record. The cards are numbered in order, from 0.
  void beginCard(const orv::recordblock::Record& record);
  void cardText(const ShownText& text);
  // Links to the rules, shown at the end, that name the open card's record and that it does
  // not show, by their numbers from 0.
  void cardRuleLinks(std::span<const std::uint32_t> rules);
  void endCard(std::string_view note);
  // Ends the cards and opens the section of what the lowering did, which `summary` sums up;
  // its rules as written, each marked, follow.
  void beginLowering(std::string_view summary);
  void loweringRule(const ShownText& rule);
  // Ends what is open (the cards, or the lowering's section) and opens the list of the `records` records past them.
  void beginListed(std::size_t records);
  // A record past the cards: its name (UTF-8) and kind, and the rules that name it, by their
  // numbers from 0.
  void listedRecord(std::string_view name, std::uint16_t styleKind, std::span<const std::uint32_t> rules);
  // Ends the list, or what is open where no record is listed; the rules follow.
  void beginRules();
  // The next rule as written (UTF-8); the rules are numbered in order.
  void rule(std::string_view text);
  // Ends what is open and the page.
  void finish();

 private:
  // Ends the cards or the section open.
  void closeOpen();

  OutputFile& out_;
  std::string textsLabel_;
  std::size_t cards_ = 0;
  std::string details_;  // the open card's fields, which close it
  bool cardHasTexts_ = false;
  std::uint32_t rules_ = 0;
  bool inSection_ = false;  // the cards are closed, a section is open
  bool listing_ = false;    // the list of the records past the cards is open
  std::string line_;        // reused for each line of the list
};

// "1 rule", "3 rules": for the summaries.
std::string counted(std::size_t count, std::string_view word);

}  // namespace orvtool
