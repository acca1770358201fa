/*
 * Turns a listing into indented JSON, building it from the inside out: shown values become field
 * and slot objects, these go into items and records, and the records into the final document.
 * Optional parts appear as keys only where they are set, so a reader must expect them to be
 * absent. The key order is the order of insertion.
 */
#include <nlohmann/json.hpp>

#include "orvcss/listing.h"

namespace orvtool {
namespace {

using Json = nlohmann::ordered_json;

// The value is a variant, and the visitor keeps the type it holds, so a number is written as a
// JSON number and not as text.
Json valueOf(const Shown& shown) {
  return std::visit([](const auto& v) { return Json(v); }, shown.value);
}

Json fieldJson(const char* key, const Shown& shown) {
  Json out = {{key, shown.name}, {"value", valueOf(shown)}, {"css", shown.css}};
  // Present only where a mask tells whether the value was given; a missing key is not the same as
  // false.
  if (shown.given) out["given"] = *shown.given;
  return out;
}

Json itemJson(const ItemDescription& item) {
  Json out = {{"offset", item.offset},       {"itemSize", item.size},           {"itemKind", item.kind},
              {"itemValue", item.value},     {"payloadType", item.payloadType}, {"attribute", item.shown.name},
              {"value", valueOf(item.shown)}};
  // The unit is added before css so that it stands right after the value it belongs to, which is
  // why css is not in the list above.
  if (item.unit) out["unit"] = *item.unit;
  out["css"] = item.shown.css;
  if (item.cell) {
    Json slots = Json::array();
    for (const Shown& slot : item.cell->slots) slots.push_back(fieldJson("slot", slot));
    out["cell"] = {{"mask", item.cell->mask}, {"slots", slots}};
  }
  return out;
}

Json recordJson(const RecordDescription& r) {
  Json fields = Json::array();
  for (const Shown& field : r.fields) fields.push_back(fieldJson("field", field));
  Json items = Json::array();
  for (const ItemDescription& item : r.items) items.push_back(itemJson(item));
  return {
      {"name", r.name},   {"offset", r.offset},   {"recordSize", r.recordSize},     {"styleKind", r.styleKind},
      {"kind", r.kind},   {"basedOn", r.basedOn}, {"charAttrMask", r.charAttrMask}, {"paraAttrMask", r.paraAttrMask},
      {"fields", fields}, {"items", items}};
}

}  // namespace

std::string listingJson(const BlockListing& listing) {
  Json records = Json::array();
  for (const RecordDescription& r : listing.records) records.push_back(recordJson(r));
  // With the replace handler used below, bytes that are not valid UTF-8 come out as U+FFFD; by
  // default the library would throw.
  const Json out = {{"source", listing.source},
                    {"blockSize", listing.blockSize},
                    {"recordCount", listing.recordCount},
                    {"records", records}};
  // Names come from the filter's UTF-16; a lone surrogate was already replaced.
  return out.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace orvtool
