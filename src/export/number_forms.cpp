#include "export/number_forms.h"

#include <charconv>

#include "css/values/measure.h"

namespace orv::exporter {
namespace {

// Room for any double in the general form with 6 digits, and for any int.
constexpr std::size_t kNumberRoom = 32;
constexpr int kTwipsPerPoint = 20;

}  // namespace

void appendPointNumber(std::string& text, int twips) {
  // A twentieth of a 16-bit value has at most four integer digits and two decimals, so %g
  // with 6 significant digits writes it exactly: the decimal without trailing zeros.
  if (twips < 0) text += '-';
  const int magnitude = twips < 0 ? -twips : twips;
  char number[kNumberRoom];
  text.append(number, std::to_chars(number, number + sizeof number, magnitude / kTwipsPerPoint).ptr);
  const int hundredths = magnitude % kTwipsPerPoint * (100 / kTwipsPerPoint);
  if (hundredths == 0) return;
  text += '.';
  text += static_cast<char>('0' + hundredths / 10);
  if (hundredths % 10 != 0) text += static_cast<char>('0' + hundredths % 10);
}

void appendPixelNumber(std::string& text, int twips, int pixelsPerInch) {
  char number[kNumberRoom];
  const auto result =
      std::to_chars(number, number + sizeof number, css::TwipsToPixels(twips, static_cast<double>(pixelsPerInch)));
  text.append(number, result.ptr);
}

}  // namespace orv::exporter
