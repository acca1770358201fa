#include "export/number_forms.h"

#include <charconv>

#include "css/values/measure.h"

namespace orv::exporter {

std::string pointNumber(int twips) {
  // to_chars with a precision writes as printf's %g does in the C locale.
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, css::TwipsToPoints(twips), std::chars_format::general, 6);
  return std::string(text, result.ptr);
}

std::string pixelNumber(int twips, int pixelsPerInch) {
  return std::to_string(css::TwipsToPixels(twips, static_cast<double>(pixelsPerInch)));
}

}  // namespace orv::exporter
