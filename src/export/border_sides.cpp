#include "export/border_sides.h"

#include <initializer_list>

namespace orv::exporter {
namespace {

// frameFlags bits of the four lines.
constexpr std::uint16_t kLeft = 0x1, kRight = 0x2, kTop = 0x4, kBottom = 0x8;
constexpr std::uint16_t kAllSides = kLeft | kRight | kTop | kBottom;

}  // namespace

std::string borderSideValue(std::uint16_t frameFlags, std::string_view amount, std::string_view unit) {
  const auto side = [&](bool drawn) {
    std::string text(drawn ? amount : std::string_view("0"));
    text += unit;
    return text;
  };
  const auto join = [](std::initializer_list<std::string> values) {
    std::string text;
    for (const std::string& value : values) {
      if (!text.empty()) text += ' ';
      text += value;
    }
    return text;
  };
  const bool left = (frameFlags & kLeft) != 0, right = (frameFlags & kRight) != 0;
  const bool top = (frameFlags & kTop) != 0, bottom = (frameFlags & kBottom) != 0;
  switch (frameFlags & kAllSides) {
    case kAllSides:
      return side(true);
    case kTop | kBottom:
      return join({side(true), side(false)});
    case kLeft | kRight:
      return join({side(false), side(true)});
    default:
      if (left == right) return join({side(top), side(left), side(bottom)});
      return join({side(top), side(right), side(bottom), side(left)});
  }
}

}  // namespace orv::exporter
