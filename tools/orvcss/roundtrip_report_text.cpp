/*
 * Writes the trip report as plain text: a title line, a block for each style with its headline and
 * one or two lines per difference, and a closing line of totals. Each call builds its text and
 * writes it at once, so the writer keeps nothing between calls but the output it refers to.
 */
#include "orvcss/roundtrip_report.h"
#include "orvcss/text_format.h"

namespace orvtool {
namespace {

const char* changeWord(Change change) {
  return change == Change::Lost ? "lost" : change == Change::Changed ? "changed" : "added";
}

std::string kindText(const std::string& kind) { return kind == "none" || kind == "unknown" ? kind : kind + " style"; }

// At least one blank always follows: "lost" at width 9 gets five, and a text of 9 bytes or more
// gets one. Width counts bytes, not characters.
std::string padded(const std::string& text, std::size_t width) {
  return text.size() < width ? text + std::string(width - text.size(), ' ') : text + ' ';
}

std::string valueText(const Shown& shown) { return padded(shown.text, 14) + shown.css; }

std::string headline(const StyleTrip& style) {
  std::string line = style.name + ": " + kindText(style.kind);
  if (!style.returnedAs) return line + ", does not come back: " + style.missing;
  line += ", comes back";
  if (*style.returnedAs != style.name) line += " as " + *style.returnedAs;
  if (style.returnedKind != style.kind) line += ", a " + kindText(style.returnedKind);
  // This speaks of the fields alone, so it can also follow a new name or another kind.
  if (style.differences.empty()) line += " unchanged";
  return line;
}

std::string plural(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

class TextWriter final : public TripReportWriter {
 public:
  explicit TextWriter(OutputFile& out) : out_(out) {}

  void begin(const std::string& source, std::size_t styles) override {
    out_.write(source + ": the round trip of " + plural(styles, "style", "styles") + "\n");
  }
  void style(const StyleTrip& style) override {
    std::string text = "\n" + headline(style) + "\n";
    for (const FieldDifference& d : style.differences) {
      text += "  " + padded(changeWord(d.change), 9) + padded(d.field, 24);
      text += valueText(d.before ? *d.before : *d.after) + "\n";
      // 2 + 9 + 21 is 32, and the arrow with its blank makes 35, the column where the first value
      // starts after a field name shorter than 24 bytes.
      if (d.change == Change::Changed) text += std::string(2 + 9 + 21, ' ') + "-> " + valueText(*d.after) + "\n";
    }
    out_.write(text);
  }
  void end(const TripSummary& s) override {
    std::string text = "\n" + plural(s.styles, "style", "styles") + ": " + std::to_string(s.returned) + " came back";
    if (s.kindChanged != 0) text += " (" + std::to_string(s.kindChanged) + " as another kind)";
    text += ", " + std::to_string(s.notReturned) + " did not; fields: " + std::to_string(s.lost) + " lost, " +
            std::to_string(s.changed) + " changed, " + std::to_string(s.added) + " added\n";
    out_.write(text);
  }

 private:
  OutputFile& out_;
};

}  // namespace

std::unique_ptr<TripReportWriter> tripReportText(OutputFile& out) { return std::make_unique<TextWriter>(out); }

}  // namespace orvtool
