#include <string>
#include <vector>

#include "css/model/stylesheet.h"
#include "css/reader/parse_stylesheet.h"
#include "properties/call_checks.h"
#include "properties/input_text.h"
#include "properties/targets.h"

namespace orvfuzz {
namespace {

// The code of an 8-bit import follows from the text (after any UTF-8 byte-order mark) alone:
// empty text is bad input, text in which the reader finds no rule fails, anything else
// succeeds.
unsigned expectedAnsiCode(const std::string& text) {
  if (text.empty()) return 1;
  orv::css::Stylesheet stylesheet;
  orv::css::ParseStyleSheet(text.c_str(), stylesheet);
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

bool isAscii(const std::u16string& units) {
  for (const char16_t unit : units) {
    if (unit >= 0x80) return false;
  }
  return true;
}

// An important declaration holds off every later one of its property that is not: a normal
// rule for the same selector between the important one and the text changes no record. Both
// rules come first, where the reader starts afresh, so whatever the text holds it reads alike.
void checkImportantSurvivesLaterNormal(const std::string& text) {
  const std::string important = ".orvfuzz-marked{color:#010203 !important;margin:0 1pt!IMPORTANT}";
  const std::string normal = ".orvfuzz-marked{color:#040506;margin-left:2pt;margin:3pt}";
  const ImportOutcome held = importText(handedOver(important + text).c_str());
  const ImportOutcome overridden = importText(handedOver(important + normal + text).c_str());
  requireCode(held.code, {0}, "Orv_Import of text after an important rule");
  require(overridden.code == held.code && overridden.block == held.block,
          "a later normal declaration overrides an important one");
}

}  // namespace

void runImportAnsi(orv::ByteView input) {
  const std::string text = textOf(input);
  const ImportOutcome outcome = importText(handedOver(text).c_str());
  if (beginsWithMark(text)) {
    requireCode(outcome.code, {0, 1, 9}, "Orv_Import of text with a byte-order mark");
    return;
  }
  // A leading UTF-8 byte-order mark is no part of the text: with or without it, the same import.
  // Only one mark is dropped, so the comparison holds where the text after it begins with no
  // mark of its own (a UTF-16 mark there would make that text UTF-16).
  const std::string unmarked = withoutUtf8Mark(text);
  requireCode(outcome.code, {expectedAnsiCode(unmarked)}, "Orv_Import of 8-bit text");
  if (!beginsWithMark(unmarked) && !unmarked.starts_with(kUtf8Mark)) {
    const ImportOutcome other =
        importText(handedOver(text == unmarked ? std::string(kUtf8Mark) + text : unmarked).c_str());
    require(other.code == outcome.code && other.block == outcome.block,
            "a leading UTF-8 byte-order mark changes the import");
  }
  checkImportantSurvivesLaterNormal(text);
  // The reader works byte by byte, so a double-byte code page changes the names only.
  const AnsiCodePage japanese(kDoubleByteCodePage);
  if (japanese.active()) {
    requireCode(importText(handedOver(text).c_str()).code, {outcome.code}, "Orv_Import in a double-byte code page");
  }
}

void runImportUtf16(orv::ByteView input) {
  const std::u16string units = unitsOf(input);
  const ImportOutcome machine = importText(markedText(units, false).c_str());
  requireCode(machine.code, {0, 1, 9}, "Orv_Import of UTF-16 text");
  const ImportOutcome swapped = importText(markedText(units, true).c_str());
  require(swapped.code == machine.code && swapped.block == machine.block,
          "UTF-16 text imports differently in the two byte orders");
  {
    // Characters of two bytes may no longer fit into the room of one byte per unit.
    const AnsiCodePage japanese(kDoubleByteCodePage);
    if (japanese.active()) {
      requireCode(importText(markedText(units, false).c_str()).code, {0, 1, 9},
                  "Orv_Import of UTF-16 text in a double-byte code page");
    }
  }

  // Text of ASCII characters converts to the same 8-bit text, so it must import alike.
  if (!isAscii(units)) return;
  if (units.empty()) {
    requireCode(machine.code, {9}, "Orv_Import of the byte-order mark alone");
    return;
  }
  const ImportOutcome narrow = importText(std::string(units.begin(), units.end()).c_str());
  require(narrow.code == machine.code && narrow.block == machine.block,
          "ASCII text imports differently as UTF-16 and as 8-bit text");
}

}  // namespace orvfuzz
