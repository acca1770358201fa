#include "css/reader/selector_parser.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "css/model/stylesheet.h"
#include "css/reader/char_class.h"

namespace orv::css {

using reader::IsControl;

bool SelectorParser::ParseSelectorGroup(std::string_view group, SelectorList& into) {
  into.clear();
  if (group.empty()) return false;
  into.reserve(static_cast<std::size_t>(std::count(group.begin(), group.end(), ',')) + 1);
  // The scanner leaves no control character in front of a block, so the parts rarely need
  // cleaning.
  const bool withControls = std::any_of(group.begin(), group.end(), IsControl);
  for (std::size_t start = 0; start <= group.size();) {
    const std::size_t comma = std::min(group.find(',', start), group.size());
    part_.assign(group.substr(start, comma - start));
    if (withControls) std::erase_if(part_, IsControl);
    // Empty parts (",," or a trailing comma) are skipped; a part of blanks is not.
    if (!part_.empty()) {
      NormaliseSelector(part_);
      into.push_back(StyleFactory::instance().createSelector(arena_.copy(part_)));
    }
    start = comma + 1;
  }
  return true;
}

namespace {

enum SelectorByte : std::uint8_t { kPlain, kSpace, kCombinator };

constexpr std::array<SelectorByte, 256> kSelectorBytes = [] {
  std::array<SelectorByte, 256> classes{};
  for (int byte = 0; byte < 256; ++byte) {
    const char c = static_cast<char>(byte);
    classes[byte] = IsAsciiSpace(c) ? kSpace : (c == '>' || c == '+') ? kCombinator : kPlain;
  }
  return classes;
}();

SelectorByte ClassOf(char c) { return kSelectorBytes[static_cast<unsigned char>(c)]; }

}  // namespace

void NormaliseSelector(std::string& text) {
  if (text.size() < 2) return;
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && IsAsciiSpace(text[first])) ++first;
  while (last > first && IsAsciiSpace(text[last - 1])) --last;

  // One pass, compacting in place: a white-space run keeps its first character unless it
  // follows a combinator, and a kept one right before a combinator is taken back. Runs of
  // other characters move at once.
  std::size_t written = 0;
  bool afterCombinator = false;
  bool inSpaceRun = false;
  for (std::size_t i = first; i < last;) {
    std::size_t runEnd = i;
    while (runEnd < last && ClassOf(text[runEnd]) == kPlain) ++runEnd;
    if (runEnd > i) {
      if (written != i) std::memmove(text.data() + written, text.data() + i, runEnd - i);
      written += runEnd - i;
      i = runEnd;
      inSpaceRun = false;
      afterCombinator = false;
      continue;
    }
    const char c = text[i++];
    if (ClassOf(c) == kSpace) {
      if (!afterCombinator && !inSpaceRun) text[written++] = c;
      inSpaceRun = true;
      continue;
    }
    inSpaceRun = false;
    afterCombinator = true;
    if (written > 0 && IsAsciiSpace(text[written - 1])) --written;
    text[written++] = c;
  }
  text.resize(written);
}

}  // namespace orv::css
