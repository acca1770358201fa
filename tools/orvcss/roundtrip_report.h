#pragma once
// What a round trip keeps and loses: the records of the first import compared, style by
// style, with those of importing the CSS that export wrote for them.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hostblocks/record_block.h"
#include "orvcss/filter_calls.h"
#include "orvcss/output_file.h"
#include "orvcss/progress_bar.h"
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

// A report written as it is made, style by style: the text form or the JSON form.
class TripReportWriter {
 public:
  virtual ~TripReportWriter() = default;
  virtual void begin(const std::string& source, std::size_t styles) = 0;
  virtual void style(const StyleTrip& style) = 0;
  virtual void end(const TripSummary& summary) = 0;
};

std::unique_ptr<TripReportWriter> tripReportText(OutputFile& out);
std::unique_ptr<TripReportWriter> tripReportJson(OutputFile& out);

// first: the records imported from the style sheet; kept: per record, whether the packed
// document held it (those it did not were refused by export, and left out at the user's
// asking where skipRefused); second: the records imported from the CSS that came back, if any.
// Each style is compared and handed to the writer in turn.
void compareTrip(const std::string& source, const CheckedRecordBlock& first, const std::vector<bool>& kept,
                 bool skipRefused, const CheckedRecordBlock* second, TripReportWriter& writer,
                 RecordProgress& progress);

}  // namespace orvtool
