#include "css/reader/selector_parser.h"

#include <algorithm>

#include "css/model/stylesheet.h"
#include "css/reader/char_class.h"

namespace orv::css {

using reader::IsControl;

std::unique_ptr<SelectorList> ParseSelectorGroup(std::string_view group) {
  return SelectorParser().ParseSelectorGroup(group);
}

std::unique_ptr<SelectorList> SelectorParser::ParseSelectorGroup(std::string_view group) {
  auto selectors = std::make_unique<SelectorList>();
  if (!ParseSelectorGroup(group, *selectors)) return nullptr;
  return selectors;
}

bool SelectorParser::ParseSelectorGroup(std::string_view group, SelectorList& into) {
  into.clear();
  if (group.empty()) return false;
  into.reserve(static_cast<std::size_t>(std::count(group.begin(), group.end(), ',')) + 1);
  for (std::size_t start = 0; start <= group.size();) {
    const std::size_t comma = std::min(group.find(',', start), group.size());
    part_.assign(group.substr(start, comma - start));
    std::erase_if(part_, IsControl);
    // Empty parts (",," or a trailing comma) are skipped; a part of blanks is not.
    if (!part_.empty()) {
      NormaliseSelector(part_);
      into.push_back(ParseSelector(part_));
    }
    start = comma + 1;
  }
  return true;
}

void NormaliseSelector(std::string& text) {
  // Only white space is ever removed, so a text without any stays as it is.
  if (text.size() < 2 || std::none_of(text.begin(), text.end(), IsAsciiSpace)) return;
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && IsAsciiSpace(text[first])) ++first;
  while (last > first && IsAsciiSpace(text[last - 1])) --last;

  // One pass, compacting in place: a white-space run keeps its first character unless it
  // follows a combinator, and a kept one right before a combinator is taken back.
  std::size_t written = 0;
  bool afterCombinator = false;
  bool inSpaceRun = false;
  for (std::size_t i = first; i < last; ++i) {
    const char c = text[i];
    if (IsAsciiSpace(c)) {
      if (!afterCombinator && !inSpaceRun) text[written++] = c;
      inSpaceRun = true;
      continue;
    }
    inSpaceRun = false;
    afterCombinator = c == '>' || c == '+';
    if (afterCombinator && written > 0 && IsAsciiSpace(text[written - 1])) --written;
    text[written++] = c;
  }
  text.resize(written);
}

std::unique_ptr<Selector> ParseSelector(std::string_view text) {
  const StyleFactory& factory = StyleFactory::instance();
  if (text == "*") return factory.createWildcardSelector();
  for (const char separator : {'.', '#'}) {
    const std::size_t at = text.find(separator);
    if (at == std::string_view::npos) continue;
    if (separator == '.') return factory.createDotSelector(text.substr(0, at), text.substr(at + 1));
    return factory.createHashSelector(text.substr(0, at), text.substr(at + 1));
  }
  return factory.createSimpleSelector(std::string(text));
}

}  // namespace orv::css
