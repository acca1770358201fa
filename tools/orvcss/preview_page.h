#pragma once
// The preview page: one card per record, in block order, each with the record's sample,
// its name and kind, the CSS text shown beside it and the record's fields. One
// self-contained HTML file: inline CSS, no script, nothing loaded from elsewhere.
#include <cstdint>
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

struct PreviewCard {
  orv::recordblock::Record record;  // its item payloads point into PreviewPage::storage
  std::vector<ShownText> texts;     // the CSS text beside the sample
  std::string note;                 // said when there is no text to show, or about the record
};

// A record of a large sheet past its first cards: a line of the list that refers to the
// source rules naming it, each shown once at the end of the page.
struct ListedRecord {
  std::size_t nameAt = 0;  // its name, UTF-8, in PreviewPage::listedNames, which holds them all
  std::uint32_t nameSize = 0;
  std::uint16_t styleKind = 0;
  std::uint32_t firstRule = 0, rules = 0;  // its rules are firstRule.. in PreviewPage::ruleOrder
};

struct PreviewPage {
  std::string source;      // the input's path as given
  std::string what;        // "style sheet" or "document block"
  std::string textsLabel;  // the heading of the CSS text on each card
  std::string summary;
  bool marksDropped = false;  // explains the dropped marks in the legend
  std::vector<std::vector<std::uint8_t>> storage;
  std::vector<PreviewCard> cards;
  // A large sheet: the records past the cards, and its rules, each once, as written.
  std::vector<ListedRecord> listed;
  std::string listedNames;               // one string for millions of names, not one each
  std::vector<std::uint32_t> ruleOrder;  // rule numbers, for ListedRecord::firstRule
  std::vector<std::string> rules;        // as written, UTF-8
  // With --modern: what the lowering did to the sheet as written, its rules each marked.
  std::string loweringSummary;
  std::vector<ShownText> lowering;
};

void writePage(const PreviewPage& page, OutputFile& out);

// "1 rule", "3 rules": for the summaries.
std::string counted(std::size_t count, std::string_view word);

}  // namespace orvtool
