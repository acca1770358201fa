#pragma once
// What a round trip keeps and loses: the records of the first import compared, style by
// style, with those of importing the CSS that export wrote for them.
#include <optional>
#include <string>
#include <vector>

#include "hostblocks/record_block.h"
#include "orvcss/record_description.h"

namespace orvtool {

enum class Change { Lost, Changed, Added };

// A header field, an attribute item (by its attribute) or a slot of the cell block.
struct FieldDifference {
  Change change = Change::Lost;
  std::string field;
  std::optional<Shown> before, after;  // before for lost and changed, after for changed and added
};

struct StyleTrip {
  std::string name;                       // UTF-8
  std::string kind;                       // "paragraph", "character", "none" or "unknown", as the listings say
  std::optional<std::string> returnedAs;  // the name of the record that came back
  std::string returnedKind;
  std::string missing;  // why it did not come back
  std::vector<FieldDifference> differences;
};

struct TripSummary {
  std::size_t styles = 0, returned = 0, kindChanged = 0, notReturned = 0, lost = 0, changed = 0, added = 0;
};

struct TripReport {
  std::string source;
  std::vector<StyleTrip> styles;
  TripSummary summary;
};

// first: the records imported from the style sheet; kept: per record, whether the packed
// document held it; second: the records imported from the CSS that came back, if any.
TripReport compareTrip(const std::string& source, const orv::recordblock::Block& first, const std::vector<bool>& kept,
                       const std::optional<orv::recordblock::Block>& second);

std::string tripReportText(const TripReport& report);
std::string tripReportJson(const TripReport& report);

}  // namespace orvtool
