/*
 * Writes the trip report as a single JSON object, piece by piece. begin opens the object and its
 * "styles" array, each call of style adds one element, and end closes the array and appends the
 * summary, so the calls must come in that order on the one JsonWriter they share. Text gathers in
 * that writer and goes to the output between styles.
 */
#include <variant>

#include "orvcss/json_writer.h"
#include "orvcss/roundtrip_report.h"

namespace orvtool {
namespace {

// What the writer buffers before it is written out.
constexpr std::size_t kFlushBytes = 1 << 16;

// Adds two members to an object the caller has already opened; the visit writes the value as a
// number or a string, whichever the variant holds.
void writeValue(JsonWriter& json, const Shown& shown) {
  json.key("value");
  std::visit([&](const auto& v) { json.value(v); }, shown.value);
  json.member("css", shown.css);
}

void writeDifference(JsonWriter& json, const FieldDifference& d) {
  json.beginObject();
  json.member("field", d.field);
  if (d.change == Change::Changed) {
    // A changed entry holds both sides, so both optionals can be dereferenced; the pairs carry
    // pointers to avoid copying each Shown.
    for (const auto& [key, shown] : {std::pair{"before", &*d.before}, std::pair{"after", &*d.after}}) {
      json.key(key);
      json.beginObject();
      writeValue(json, *shown);
      json.endObject();
    }
  } else {
    writeValue(json, d.before ? *d.before : *d.after);
  }
  json.endObject();
}

class JsonReportWriter final : public TripReportWriter {
 public:
  explicit JsonReportWriter(OutputFile& out) : out_(out) {}

  void begin(const std::string& source, std::size_t) override {
    json_.beginObject();
    json_.member("source", source);
    json_.key("styles");
    json_.beginArray();
  }
  void style(const StyleTrip& style) override {
    json_.beginObject();
    json_.member("name", style.name);
    json_.member("kind", style.kind);
    json_.member("returned", style.returnedAs.has_value());
    if (!style.returnedAs) {
      json_.member("reason", style.missing);
    } else {
      json_.member("returnedAs", *style.returnedAs);
      json_.member("returnedKind", style.returnedKind);
      // All three arrays are written for a style that came back, even when empty, and each keeps
      // the order of the differences.
      for (const auto& [key, change] : {std::pair{"lost", Change::Lost}, std::pair{"changed", Change::Changed},
                                        std::pair{"added", Change::Added}}) {
        json_.key(key);
        json_.beginArray();
        for (const FieldDifference& d : style.differences) {
          if (d.change == change) writeDifference(json_, d);
        }
        json_.endArray();
      }
    }
    json_.endObject();
    // Tested only after a whole style, so the buffer can pass 65536 bytes by what one style adds.
    if (json_.buffered() >= kFlushBytes) out_.write(json_.take());
  }
  void end(const TripSummary& s) override {
    json_.endArray();
    json_.key("summary");
    json_.beginObject();
    json_.member("styles", s.styles);
    json_.member("returned", s.returned);
    json_.member("kindChanged", s.kindChanged);
    json_.member("notReturned", s.notReturned);
    json_.member("lost", s.lost);
    json_.member("changed", s.changed);
    json_.member("added", s.added);
    json_.endObject();
    json_.endObject();
    out_.write(json_.take() + "\n");
  }

 private:
  OutputFile& out_;
  JsonWriter json_;
};

}  // namespace

std::unique_ptr<TripReportWriter> tripReportJson(OutputFile& out) { return std::make_unique<JsonReportWriter>(out); }

}  // namespace orvtool
