#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "hostblocks/record_block.h"
#include "platform/platform.h"
#include "properties/call_checks.h"
#include "properties/input_text.h"
#include "properties/targets.h"

namespace orvfuzz {
namespace {

// What export writes, import reads again: every rule has a selector and a block.
ImportOutcome requireImportable(const std::string& text) {
  ImportOutcome outcome = importText(handedOver(text).c_str());
  if (text.empty()) {
    requireCode(outcome.code, {1}, "Orv_Import of empty exported text");
  } else {
    requireCode(outcome.code, {0, 9}, "Orv_Import of exported text");
  }
  return outcome;
}

// The names of the records of a delivered block (none for a failed import).
std::set<std::u16string> recordNames(const ImportOutcome& outcome) {
  std::set<std::u16string> names;
  for (const orv::recordblock::Record& record : outcome.records.records) names.insert(record.name);
  return names;
}

// The selectors of the rules export wrote: each rule is its selector, " {", its
// declarations and "\r\n}\r\n"; neither a selector nor a value holds a brace or a line break.
std::vector<std::string> exportedSelectors(const std::string& text) {
  std::vector<std::string> selectors;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t open = text.find(" {\r\n", at);
    require(open != std::string::npos, "exported text that is not a rule");
    selectors.push_back(text.substr(at, open - at));
    const std::size_t close = text.find("\r\n}\r\n", open);
    require(close != std::string::npos, "an exported rule without its closing brace");
    at = close + 5;
  }
  return selectors;
}

std::u16string wideOf(const std::string& ansi) {
  std::u16string wide(ansi.size(), u'\0');
  const int units =
      orv::platform::ansiToWide(ansi.data(), static_cast<int>(ansi.size()), wide.data(), static_cast<int>(wide.size()));
  wide.resize(static_cast<std::size_t>(units));
  return wide;
}

// Selectors the reader cannot read back. It skips the HTML comment markers wherever they
// stand, and import makes a name that holds one only from text that joins around a comment
// ("<!-/**/-"), which export does not write. A text that begins with the UTF-8 byte-order
// mark is read as UTF-8 (import keeps the three bytes in a name that does not stand at the
// start of its text): the first rule's selector loses the mark, and no selector that holds a
// character beyond ASCII reads back as it was written.
bool readsBack(const std::string& selector, bool first, bool utf8) {
  const bool ascii =
      std::all_of(selector.begin(), selector.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  return selector.find("<!--") == std::string::npos && selector.find("-->") == std::string::npos &&
         !(first && selector.starts_with(kUtf8Mark)) && (ascii || !utf8);
}

// Every rule export wrote comes back as a record named by its selector text. A text that
// begins with the bytes of a UTF-16 byte-order mark (a first selector beginning with 0xFF
// 0xFE or 0xFE 0xFF) is read back as UTF-16, and nothing of it comes back.
void requireRulesReadBack(const std::string& text, const std::set<std::u16string>& names) {
  if (beginsWithMark(text)) return;
  const std::vector<std::string> selectors = exportedSelectors(text);
  for (std::size_t i = 0; i < selectors.size(); ++i) {
    const std::string& selector = selectors[i];
    if (readsBack(selector, i == 0, text.starts_with(kUtf8Mark)) && names.count(wideOf(selector)) == 0) {
      fail("the rule of \"" + selector + "\" does not come back");
    }
  }
}

// A name that export refuses as a selector holds one of these characters.
bool hasRefusedCharacter(const std::u16string& name) { return name.find_first_of(u"#{}/@\\") != std::u16string::npos; }

}  // namespace

void runExport(orv::ByteView input) {
  const ExportOutcome inMemory = exportDocument(input);
  requireCode(inMemory.code, {0, 1, 10, 11}, "Orv_Export");
  // The destination changes nothing but where the text goes. The header is tested before
  // the file is cut; the style table is walked and the names are checked after, but all
  // styles are converted before any text is written.
  const ExportOutcome inFile = exportDocument(input, Destination::File);
  require(inFile.code == inMemory.code, "memory and file output end with different codes");
  if (inMemory.code == 0) {
    require(inFile.text == inMemory.text, "memory and file output give different text");
    requireImportable(inMemory.text);
  } else if (inMemory.code == 10) {
    require(inFile.text == kStaleFileText, "a document of a newer version changed the file");
  } else {
    require(inFile.text.empty() || (inMemory.code == 1 && inFile.text == kStaleFileText),
            "a failed export left text in the file");
  }

  // The code page changes the text of names, so a name may be refused in one and not the
  // other, but not how the document is read.
  const AnsiCodePage japanese(kDoubleByteCodePage);
  if (!japanese.active()) return;
  const unsigned code = exportDocument(input).code;
  const auto converted = [](unsigned c) { return c == 0 || c == 11; };
  require(code == inMemory.code || (converted(code) && converted(inMemory.code)),
          "the code page changes how the document is read");
}

void runRoundTrip(orv::ByteView input) {
  const ImportOutcome imported = importText(handedOver(textOf(input)).c_str());
  if (imported.code != 0) return;

  if (imported.records.recordCount > 0xFFFF) return;  // more than a style table can count
  bool refusedName = false;
  for (const orv::recordblock::Record& record : imported.records.records) {
    refusedName = refusedName || hasRefusedCharacter(record.name);
  }

  const std::vector<std::uint8_t> document = documentOfRecords(imported);
  const ExportOutcome exported = exportDocument(orv::ByteView(document.data(), document.size()));
  requireCode(exported.code, {0, 11}, "Orv_Export of imported records");
  require(exported.code == 0 || refusedName, "export refused a style name without a refused character");
  if (exported.code == 0) requireRulesReadBack(exported.text, recordNames(requireImportable(exported.text)));
}

}  // namespace orvfuzz
