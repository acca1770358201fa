#include <string>

#include "properties/call_checks.h"
#include "properties/input_text.h"
#include "properties/targets.h"

namespace orvfuzz {
namespace {

// The text of a lowering's block: 8-bit text up to its zero byte, which must end the block.
std::string loweredTextOf(const LowerOutcome& outcome) {
  const std::string bytes(outcome.block.begin(), outcome.block.end());
  const std::size_t zero = bytes.find('\0');
  require(zero != std::string::npos, "the lowered text has no terminating zero");
  require(zero + 1 == bytes.size(), "the lowered text's block holds more than the text and its zero");
  return bytes.substr(0, zero);
}

}  // namespace

void runLower(orv::ByteView input) {
  const std::string text = textOf(input);
  // UTF-16 text has its own target; here the text is 8-bit.
  if (beginsWithMark(text)) return;
  const LowerOutcome lowered = lowerText(handedOver(text).c_str());
  if (withoutUtf8Mark(text).empty()) {
    requireCode(lowered.code, {1}, "Orv_LowerCss of empty text");
    return;
  }
  requireCode(lowered.code, {0}, "Orv_LowerCss of 8-bit text");
  const std::string once = loweredTextOf(lowered);
  require(once.starts_with(kUtf8Mark) == text.starts_with(kUtf8Mark), "the lowered text changed its form");

  // The lowered text imports, and Orv_ImportModern is Orv_Import of it; where it is empty the
  // text had no rule for print, and Orv_ImportModern says so.
  const ImportOutcome modern = importModernText(handedOver(text).c_str());
  if (withoutUtf8Mark(once).empty()) {
    requireCode(modern.code, {9}, "Orv_ImportModern of text that lowers to nothing");
  } else {
    const ImportOutcome plain = importText(handedOver(once).c_str());
    requireCode(plain.code, {0, 9}, "Orv_Import of a lowered text");
    require(modern.code == plain.code && modern.block == plain.block,
            "Orv_ImportModern differs from Orv_Import of the lowered text");
  }

  // Lowering the lowered text changes nothing.
  if (!withoutUtf8Mark(once).empty()) {
    const LowerOutcome again = lowerText(handedOver(once).c_str());
    requireCode(again.code, {0}, "Orv_LowerCss of a lowered text");
    require(loweredTextOf(again) == once, "lowering the lowered text changes it");
  }
}

}  // namespace orvfuzz
