#include <string>
#include <string_view>

#include "lowering/lower_style_sheet.h"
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

// Empty text: nothing, or the UTF-8 mark alone.
bool isEmptyText(const std::string& text) { return text.empty() || text == kUtf8Mark; }

bool isAscii(const std::string& text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// The text as UTF-16 in the machine's order after its mark, with its zero unit, as bytes.
std::string wideForm(const std::string& text) {
  std::string bytes = "\xFF\xFE";
  for (const char c : text) {
    bytes += c;
    bytes += '\0';
  }
  bytes.append(2, '\0');
  return bytes;
}

// Told of every declaration, which makes the stage read every block.
class Silent final : public orv::lowering::DeclarationObserver {
 public:
  void declarationLowered(const orv::lowering::Declaration&, orv::lowering::DeclarationFate,
                          std::string_view) override {}
};

// The stage passes over the blocks it drops whole unread, unless an observer is told of the
// declarations: both must give the same text.
void requireSkippingReadsAlike(std::string_view text) {
  using orv::lowering::TextEncoding;
  const bool marked = text.starts_with(kUtf8Mark);
  if (marked) text.remove_prefix(kUtf8Mark.size());
  const TextEncoding encoding = marked ? TextEncoding::utf8() : TextEncoding::ansi();
  Silent silent;
  require(orv::lowering::lowerStyleSheet(text, encoding) == orv::lowering::lowerStyleSheet(text, encoding, &silent),
          "passing over the dropped blocks changes the lowered text");
}

}  // namespace

void runLower(orv::ByteView input) {
  const std::string text(textOf(input));
  // UTF-16 text has its own target; here the text is 8-bit.
  if (beginsWithMark(text)) return;
  const LowerOutcome lowered = lowerText(handedOver(text).c_str());
  if (isEmptyText(text)) {
    requireCode(lowered.code, {1}, "Orv_LowerCss of empty text");
    return;
  }
  requireCode(lowered.code, {0}, "Orv_LowerCss of 8-bit text");
  const std::string once = loweredTextOf(lowered);
  require(once.starts_with(kUtf8Mark) == text.starts_with(kUtf8Mark), "the lowered text changed its form");
  requireSkippingReadsAlike(text);

  // The lowered text imports, and Orv_ImportModern is Orv_Import of it; where it is empty the
  // text had no rule for print, and Orv_ImportModern says so.
  const ImportOutcome modern = importModernText(handedOver(text).c_str());
  if (isEmptyText(once)) {
    requireCode(modern.code, {9}, "Orv_ImportModern of text that lowers to nothing");
  } else {
    const ImportOutcome plain = importText(handedOver(once).c_str());
    requireCode(plain.code, {0, 9}, "Orv_Import of a lowered text");
    require(modern.code == plain.code && modern.block == plain.block,
            "Orv_ImportModern differs from Orv_Import of the lowered text");
  }

  // ASCII text lowers in UTF-16 to the UTF-16 form of its 8-bit lowering, and imports so;
  // escapes aside, which decode to characters the ANSI code page may lack.
  if (isAscii(text) && !text.empty() && text.find('\\') == std::string::npos) {
    const std::string wide = wideForm(text);
    const LowerOutcome wideLowered = lowerText(wide.data());
    requireCode(wideLowered.code, {0}, "Orv_LowerCss of UTF-16 text");
    const std::string expected = wideForm(once);
    require(std::string(wideLowered.block.begin(), wideLowered.block.end()) == expected,
            "the UTF-16 lowering is not the UTF-16 form of the 8-bit one");
    const ImportOutcome wideModern = importModernText(wide.data());
    require(wideModern.code == modern.code && wideModern.block == modern.block,
            "Orv_ImportModern of ASCII text differs between its UTF-16 and 8-bit forms");
  }

  // Lowering the lowered text changes nothing.
  if (!isEmptyText(once)) {
    const LowerOutcome again = lowerText(handedOver(once).c_str());
    requireCode(again.code, {0}, "Orv_LowerCss of a lowered text");
    require(loweredTextOf(again) == once, "lowering the lowered text changes it");
  }
}

}  // namespace orvfuzz
