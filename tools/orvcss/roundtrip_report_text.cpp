/*
 * Lays the trip report out as plain text: a title, a headline for each style with its differences
 * in columns below, and a closing line of totals. The column widths are shared between the padding
 * calls and the indent of the second line of a changed entry, so they have to be altered together.
 */
#include "orvcss/roundtrip_report.h"
#include "orvcss/text_format.h"

namespace orvtool {
namespace {

const char* changeWord(Change change) {
  return change == Change::Lost ? "lost" : change == Change::Changed ? "changed" : "added";
}

std::string kindText(const std::string& kind) { return kind == "none" || kind == "unknown" ? kind : kind + " style"; }

// Text that fills or exceeds the width still gets one blank, so a long field name shifts the
// columns but never runs into the next one.
std::string padded(const std::string& text, std::size_t width) {
  return text.size() < width ? text + std::string(width - text.size(), ' ') : text + ' ';
}

std::string valueText(const Shown& shown) { return padded(shown.text, 14) + shown.css; }

// Builds lines such as "Body Text: paragraph style, comes back as Body_Text unchanged"; the new
// name and kind appear only where they differ.
std::string headline(const StyleTrip& style) {
  std::string line = style.name + ": " + kindText(style.kind);
  if (!style.returnedAs) return line + ", does not come back: " + style.missing;
  line += ", comes back";
  if (*style.returnedAs != style.name) line += " as " + *style.returnedAs;
  if (style.returnedKind != style.kind) line += ", a " + kindText(style.returnedKind);
  if (style.differences.empty()) line += " unchanged";
  return line;
}

std::string plural(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

std::string tripReportText(const TripReport& report) {
  std::string out = report.source + ": the round trip of " + plural(report.styles.size(), "style", "styles") + "\n";
  for (const StyleTrip& style : report.styles) {
    out += "\n" + headline(style) + "\n";
    for (const FieldDifference& d : style.differences) {
      out += "  " + padded(changeWord(d.change), 9) + padded(d.field, 24);
      out += valueText(d.before ? *d.before : *d.after) + "\n";
      // The first value starts at column 2 + 9 + 24 = 35; an indent of 32 plus the three
      // characters of "-> " puts the new value right under it.
      if (d.change == Change::Changed) out += std::string(2 + 9 + 21, ' ') + "-> " + valueText(*d.after) + "\n";
    }
  }
  const TripSummary& s = report.summary;
  out += "\n" + plural(s.styles, "style", "styles") + ": " + std::to_string(s.returned) + " came back";
  if (s.kindChanged != 0) out += " (" + std::to_string(s.kindChanged) + " as another kind)";
  out += ", " + std::to_string(s.notReturned) + " did not; fields: " + std::to_string(s.lost) + " lost, " +
         std::to_string(s.changed) + " changed, " + std::to_string(s.added) + " added\n";
  return out;
}

}  // namespace orvtool
