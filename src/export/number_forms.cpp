#include "export/number_forms.h"

#include <charconv>

#include "css/values/measure.h"

namespace orv::exporter {
namespace {

// Room for any double in the general form with 6 digits, and for any int.
constexpr std::size_t kNumberRoom = 32;

}  // namespace

void appendPointNumber(std::string& text, int twips) {
  // to_chars with a precision writes as printf's %g does in the C locale.
  char number[kNumberRoom];
  const auto result =
      std::to_chars(number, number + sizeof number, css::TwipsToPoints(twips), std::chars_format::general, 6);
  text.append(number, result.ptr);
}

void appendPixelNumber(std::string& text, int twips, int pixelsPerInch) {
  char number[kNumberRoom];
  const auto result =
      std::to_chars(number, number + sizeof number, css::TwipsToPixels(twips, static_cast<double>(pixelsPerInch)));
  text.append(number, result.ptr);
}

}  // namespace orv::exporter
