/*
 * Writes one to four side values in CSS shorthand order, choosing the form from the frame's side
 * flags.
 */
#include "export/border_sides.h"

#include <initializer_list>

#include "hostformat/style_record.h"

namespace orv::exporter {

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
  using namespace record::frameflag;
  const bool left = (frameFlags & kLeft) != 0, right = (frameFlags & kRight) != 0;
  const bool top = (frameFlags & kTop) != 0, bottom = (frameFlags & kBottom) != 0;
  switch (frameFlags & kSides) {
    case kSides:
      return sides({true});
    case kTop | kBottom:
      // Two values mean top and bottom, then left and right: amount 1 with unit pt gives 1pt 0pt.
      return sides({true, false});
    case kLeft | kRight:
      return sides({false, true});
    default:
      // The middle one of three values serves both left and right, so these must agree.
      if (left == right) return sides({top, left, bottom});
      // Four values run clockwise from the top.
      return sides({top, right, bottom, left});
  }
}

}  // namespace orv::exporter
