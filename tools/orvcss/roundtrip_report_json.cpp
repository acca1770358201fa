/*
 * Writes the trip report as indented JSON: the source, one object per style and the summary
 * counts. The ordered JSON type keeps keys in the order they are inserted, so the output order
 * follows the code.
 */
#include <nlohmann/json.hpp>

#include "orvcss/roundtrip_report.h"

namespace orvtool {
namespace {

using Json = nlohmann::ordered_json;

Json valueJson(const Shown& shown) {
  // The visit gives the JSON value the type that the variant currently holds, so numbers are not
  // turned into strings.
  Json value = std::visit([](const auto& v) { return Json(v); }, shown.value);
  return {{"value", value}, {"css", shown.css}};
}

Json differenceJson(const FieldDifference& d) {
  Json out = {{"field", d.field}};
  if (d.change == Change::Changed) {
    out["before"] = valueJson(*d.before);
    out["after"] = valueJson(*d.after);
  } else {
    // A lost entry has only before and an added one only after, so value and css sit directly in
    // the object; a changed entry nests both sides instead.
    out.update(valueJson(d.before ? *d.before : *d.after));
  }
  return out;
}

Json styleJson(const StyleTrip& style) {
  Json out = {{"name", style.name}, {"kind", style.kind}, {"returned", style.returnedAs.has_value()}};
  // A style that did not come back ends with its reason and has no returnedAs, returnedKind or
  // difference arrays.
  if (!style.returnedAs) {
    out["reason"] = style.missing;
    return out;
  }
  out["returnedAs"] = *style.returnedAs;
  out["returnedKind"] = style.returnedKind;
  Json lost = Json::array(), changed = Json::array(), added = Json::array();
  for (const FieldDifference& d : style.differences) {
    (d.change == Change::Lost ? lost : d.change == Change::Changed ? changed : added).push_back(differenceJson(d));
  }
  out["lost"] = lost;
  out["changed"] = changed;
  out["added"] = added;
  return out;
}

}  // namespace

std::string tripReportJson(const TripReport& report) {
  Json styles = Json::array();
  for (const StyleTrip& style : report.styles) styles.push_back(styleJson(style));
  const TripSummary& s = report.summary;
  const Json out = {{"source", report.source},
                    {"styles", styles},
                    {"summary",
                     {{"styles", s.styles},
                      {"returned", s.returned},
                      {"kindChanged", s.kindChanged},
                      {"notReturned", s.notReturned},
                      {"lost", s.lost},
                      {"changed", s.changed},
                      {"added", s.added}}}};
  // With the replace handler, invalid UTF-8 in a name becomes U+FFFD instead of making dump throw;
  // other non-ASCII text is written unescaped.
  return out.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace orvtool
