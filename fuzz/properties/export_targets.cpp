#include <string>
#include <vector>

#include "hostformat/record_block.h"
#include "properties/call_checks.h"
#include "properties/input_text.h"
#include "properties/targets.h"

namespace orvfuzz {
namespace {

// What export writes, import reads again: every rule has a selector and a block.
void requireImportable(const std::string& text) {
  const ImportOutcome outcome = importText(handedOver(text).c_str());
  if (text.empty()) {
    requireCode(outcome.code, {1}, "Orv_Import of empty exported text");
  } else {
    requireCode(outcome.code, {0, 9}, "Orv_Import of exported text");
  }
}

// A name that export refuses as a selector holds one of these characters.
bool hasRefusedCharacter(const std::u16string& name) { return name.find_first_of(u"#{}/@\\") != std::u16string::npos; }

}  // namespace

void runExport(orv::ByteView input) {
  const ExportOutcome outcome = exportDocument(input);
  requireCode(outcome.code, {0, 1, 10, 11}, "Orv_Export");
  if (outcome.code == 0) requireImportable(outcome.text);
}

void runRoundTrip(orv::ByteView input) {
  const std::string text = textOf(input);
  const ImportOutcome imported = importText(handedOver(text).c_str());
  if (imported.code != 0) return;

  const orv::ByteView block(imported.block.data(), imported.block.size());
  const orv::recordblock::Block records = orv::recordblock::parse(block);
  if (records.recordCount > 0xFFFF) return;  // more than a style table can count
  bool refusedName = false;
  for (const orv::recordblock::Record& record : records.records) {
    refusedName = refusedName || hasRefusedCharacter(record.name);
  }

  const std::vector<std::uint8_t> document = documentOfRecords(block);
  const ExportOutcome exported = exportDocument(orv::ByteView(document.data(), document.size()));
  requireCode(exported.code, {0, 11}, "Orv_Export of imported records");
  require(exported.code == 0 || refusedName, "export refused a style name without a refused character");
  if (exported.code == 0) requireImportable(exported.text);
}

}  // namespace orvfuzz
