#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "css/model/stylesheet.h"
#include "css/reader/parse_stylesheet.h"
#include "platform/platform.h"
#include "properties/call_checks.h"
#include "properties/input_text.h"
#include "properties/targets.h"

namespace orvfuzz {
namespace {

// The code of an 8-bit import without a byte-order mark follows from the text alone:
// empty text is bad input, text in which the reader finds no rule fails, anything else
// succeeds.
unsigned expectedAnsiCode(std::string_view text) {
  if (text.empty()) return 1;
  orv::css::Stylesheet stylesheet;
  orv::css::ParseStyleSheet(text, stylesheet);
  return stylesheet.isEmpty() ? 9 : 0;
}

// The mark, the units and the zero unit, in the machine's byte order or the swapped one.
std::u16string markedText(const std::u16string& units, bool swapped) {
  std::u16string text = u'\xFEFF' + units;
  if (swapped) {
    for (char16_t& unit : text) unit = static_cast<char16_t>((unit << 8) | (unit >> 8));
  }
  return text;
}

template <typename Text>
bool isAscii(const Text& text) {
  return std::all_of(text.begin(), text.end(), [](auto unit) { return static_cast<std::uint32_t>(unit) < 0x80; });
}

// Text in front of an 8-bit text that must change nothing of its import: an at-rule's block,
// passed over whole, with rules, nested blocks, braces in strings and comments inside it.
constexpr std::string_view kAtRuleBlock =
    "@media m { .orvfuzz-inside { color: red } @supports s { .orvfuzz-inside { color: red } } "
    ".orvfuzz-inside { content: \"}\" } /* } */ .orvfuzz-inside { color: red } } ";

void requireAtRuleBlockPassedOver(std::string_view text, const ImportOutcome& outcome) {
  requireSameImport(handedOver(std::string(kAtRuleBlock).append(text)).c_str(), outcome,
                    "a rule inside an at-rule's block changes the import");
}

// The text after the UTF-8 mark (not empty) as the system converts it, after a UTF-16 mark.
std::u16string utf16FormOf(std::string_view utf8) {
  std::u16string wide(utf8.size() + 1, u'\0');
  wide[0] = u'\xFEFF';
  const int bytes = static_cast<int>(utf8.size());
  const int units = orv::platform::utf8ToWide(utf8.data(), bytes, wide.data() + 1, bytes);
  require(units > 0, "UTF-8 text the system does not convert");
  wide.resize(static_cast<std::size_t>(units) + 1);
  return wide;
}

// Text that begins with the UTF-8 mark imports as the UTF-16 text it stands for, in either
// code page.
void requireImportsAsItsUtf16Form(std::string_view text, const ImportOutcome& outcome) {
  const std::u16string wide = utf16FormOf(text.substr(kUtf8Mark.size()));
  requireSameImport(wide.c_str(), outcome, "UTF-8 text imports differently from its UTF-16 form");
  const AnsiCodePage japanese(kDoubleByteCodePage);
  if (!japanese.active()) return;
  requireSameImport(wide.c_str(), importText(handedOver(text).c_str()),
                    "UTF-8 text imports differently from its UTF-16 form in a double-byte code page");
}

// An important declaration holds off every later one of its property that is not: a normal
// rule for the same selector between the important one and the text changes no record. Both
// rules come first, where the reader starts afresh, so whatever the text holds it reads alike.
void checkImportantSurvivesLaterNormal(std::string_view text) {
  const std::string important = ".orvfuzz-marked{color:#010203 !important;margin:0 1pt!IMPORTANT}";
  std::string normal = ".orvfuzz-marked{color:#040506;margin-left:2pt;margin:3pt}";
  const ImportOutcome held = importText(handedOver(std::string(important).append(text)).c_str());
  requireCode(held.code, {0}, "Orv_Import of text after an important rule");
  requireSameImport(handedOver(important + normal.append(text)).c_str(), held,
                    "a later normal declaration overrides an important one");
}

}  // namespace

void runImportAnsi(orv::ByteView input) {
  const std::string_view text = textOf(input);
  const ImportOutcome outcome = importText(handedOver(text).c_str());
  if (beginsWithMark(text)) {
    requireCode(outcome.code, {0, 1, 9}, "Orv_Import of text with a byte-order mark");
    return;
  }
  if (text == kUtf8Mark) {
    // The mark alone is an empty text, where the UTF-16 mark alone is an empty style sheet.
    requireCode(outcome.code, {1}, "Orv_Import of the UTF-8 byte-order mark alone");
    return;
  }
  if (text.starts_with(kUtf8Mark)) {
    requireImportsAsItsUtf16Form(text, outcome);
    return;
  }
  requireCode(outcome.code, {expectedAnsiCode(text)}, "Orv_Import of 8-bit text");
  // UTF-8 and the ANSI code page agree on ASCII, so the mark before it changes nothing.
  if (isAscii(text)) {
    requireSameImport(handedOver(std::string(kUtf8Mark).append(text)).c_str(), outcome,
                      "a UTF-8 byte-order mark before ASCII text changes the import");
  }
  if (!text.empty()) requireAtRuleBlockPassedOver(text, outcome);
  checkImportantSurvivesLaterNormal(text);
  // The reader works byte by byte, so a double-byte code page changes the names only.
  const AnsiCodePage japanese(kDoubleByteCodePage);
  if (japanese.active()) {
    requireCode(importText(handedOver(text).c_str()).code, {outcome.code}, "Orv_Import in a double-byte code page");
  }
}

void runImportUtf16(orv::ByteView input) {
  const std::u16string units = unitsOf(input);
  const std::u16string inMachineOrder = markedText(units, false);
  const ImportOutcome machine = importText(inMachineOrder.c_str());
  requireCode(machine.code, {0, 1, 9}, "Orv_Import of UTF-16 text");
  requireSameImport(markedText(units, true).c_str(), machine, "UTF-16 text imports differently in the two byte orders");
  {
    // Characters of two bytes may no longer fit into the room of one byte per unit.
    const AnsiCodePage japanese(kDoubleByteCodePage);
    if (japanese.active()) {
      requireCode(importText(inMachineOrder.c_str()).code, {0, 1, 9},
                  "Orv_Import of UTF-16 text in a double-byte code page");
    }
  }

  // Text of ASCII characters converts to the same 8-bit text, so it must import alike.
  if (!isAscii(units)) return;
  if (units.empty()) {
    requireCode(machine.code, {9}, "Orv_Import of the byte-order mark alone");
    return;
  }
  requireSameImport(std::string(units.begin(), units.end()).c_str(), machine,
                    "ASCII text imports differently as UTF-16 and as 8-bit text");
}

}  // namespace orvfuzz
