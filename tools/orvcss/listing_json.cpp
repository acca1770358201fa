/*
 * Writes the listing as a single JSON object: the source, the size and count of the block, then an
 * array with one object per record. Each record is described, written through the shared
 * JsonWriter and then let go, with its fields, items and cell slots nested inside it. The writer
 * is drained to the output between records, so the text held is at most about kFlushBytes and one
 * record.
 */
#include <variant>

#include "orvcss/json_writer.h"
#include "orvcss/listing.h"

namespace orvtool {
namespace {

// What a JSON writer buffers before it is written out.
constexpr std::size_t kFlushBytes = 1 << 16;

// The key is what the name is listed under: "field" for a record's field, "slot" for a cell's.
void writeShown(JsonWriter& json, const char* key, const Shown& shown) {
  json.beginObject();
  json.member(key, shown.name);
  json.key("value");
  // The visit picks the overload for the type held, so a number is written as a number and not as
  // a string.
  std::visit([&](const auto& v) { json.value(v); }, shown.value);
  json.member("css", shown.css);
  // Left out where `given` is unset; false is written.
  if (shown.given) json.member("given", *shown.given);
  json.endObject();
}

void writeItem(JsonWriter& json, const ItemDescription& item) {
  json.beginObject();
  json.member("offset", item.offset);
  json.member("itemSize", item.size);
  json.member("itemKind", item.kind);
  json.member("itemValue", item.value);
  json.member("payloadType", item.payloadType);
  json.member("attribute", item.shown.name);
  json.key("value");
  std::visit([&](const auto& v) { json.value(v); }, item.shown.value);
  if (item.unit) json.member("unit", *item.unit);
  json.member("css", item.shown.css);
  // Only items with a cell block have this member; it is omitted otherwise, not written as null.
  if (item.cell) {
    json.key("cell");
    json.beginObject();
    json.member("mask", item.cell->mask);
    json.key("slots");
    json.beginArray();
    for (const Shown& slot : item.cell->slots) writeShown(json, "slot", slot);
    json.endArray();
    json.endObject();
  }
  json.endObject();
}

void writeRecord(JsonWriter& json, const RecordDescription& r) {
  json.beginObject();
  json.member("name", r.name);
  json.member("offset", r.offset);
  json.member("recordSize", r.recordSize);
  json.member("styleKind", r.styleKind);
  json.member("kind", r.kind);
  json.member("basedOn", r.basedOn);
  json.member("charAttrMask", r.charAttrMask);
  json.member("paraAttrMask", r.paraAttrMask);
  json.key("fields");
  json.beginArray();
  for (const Shown& field : r.fields) writeShown(json, "field", field);
  json.endArray();
  json.key("items");
  json.beginArray();
  for (const ItemDescription& item : r.items) writeItem(json, item);
  json.endArray();
  json.endObject();
}

}  // namespace

void writeListingJson(const std::string& source, const CheckedRecordBlock& block, OutputFile& out,
                      RecordProgress& progress) {
  JsonWriter json;
  json.beginObject();
  json.member("source", source);
  json.member("blockSize", block.bytes().size());
  json.member("recordCount", block.recordCount());
  json.key("records");
  json.beginArray();
  block.forEachRecord([&](const orv::recordblock::Record& record) {
    writeRecord(json, describeRecord(record));
    // Taking the text inside the open "records" array is fine, as the writer keeps its nesting.
    if (json.buffered() >= kFlushBytes) out.write(json.take());
    progress.advance();
  });
  json.endArray();
  json.endObject();
  out.write(json.take() + "\n");
}

}  // namespace orvtool
