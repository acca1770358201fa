#pragma once
// The preview page: one card per record, in block order, each with the record's sample,
// its name and kind, the CSS text shown beside it and the record's fields. One
// self-contained HTML file: inline CSS, no script, nothing loaded from elsewhere.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "hostblocks/record_block.h"

namespace orvtool {

// A stretch of CSS text as the card shows it.
struct TextPiece {
  enum class Mark { Plain, Kept, Dropped, Elided };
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

struct PreviewPage {
  std::string source;      // the input's path as given
  std::string what;        // "style sheet" or "document block"
  std::string textsLabel;  // the heading of the CSS text on each card
  std::string summary;
  bool marksDropped = false;  // explains the dropped marks in the legend
  std::vector<std::vector<std::uint8_t>> storage;
  std::vector<PreviewCard> cards;
};

std::string pageHtml(const PreviewPage& page);

// "1 rule", "3 rules": for the summaries.
std::string counted(std::size_t count, std::string_view word);

}  // namespace orvtool
