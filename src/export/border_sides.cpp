#include "export/border_sides.h"

#include <initializer_list>

namespace orv::exporter {
namespace {

// frameFlags bits of the four lines.
constexpr std::uint16_t kLeft = 0x1, kRight = 0x2, kTop = 0x4, kBottom = 0x8;
constexpr std::uint16_t kAllSides = kLeft | kRight | kTop | kBottom;

}  // namespace

void appendBorderSides(std::string& text, std::uint16_t frameFlags, std::string_view amount, std::string_view unit) {
  // Each side drawn (true) or not, blank-separated.
  const auto sides = [&](std::initializer_list<bool> drawn) {
    bool first = true;
    for (const bool side : drawn) {
      if (!first) text += ' ';
      first = false;
      text += side ? amount : std::string_view("0");
      text += unit;
    }
  };
  const bool left = (frameFlags & kLeft) != 0, right = (frameFlags & kRight) != 0;
  const bool top = (frameFlags & kTop) != 0, bottom = (frameFlags & kBottom) != 0;
  switch (frameFlags & kAllSides) {
    case kAllSides:
      return sides({true});
    case kTop | kBottom:
      return sides({true, false});
    case kLeft | kRight:
      return sides({false, true});
    default:
      if (left == right) return sides({top, left, bottom});
      return sides({top, right, bottom, left});
  }
}

}  // namespace orv::exporter
