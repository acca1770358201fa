#include "css/reader/selector_parser.h"

#include "css/model/stylesheet.h"
#include "css/reader/char_class.h"

namespace orv::css {

using reader::IsControl;

std::unique_ptr<SelectorList> ParseSelectorGroup(std::string_view group) {
  if (group.empty()) return nullptr;
  auto selectors = std::make_unique<SelectorList>();
  std::string part;
  const auto flush = [&] {
    if (part.empty()) return;
    NormaliseSelector(part);
    selectors->push_back(ParseSelector(part));
    part.clear();
  };
  for (const char c : group) {
    if (c == ',') {
      flush();
    } else if (!IsControl(c)) {
      part += c;
    }
  }
  flush();
  return selectors;
}

void NormaliseSelector(std::string& text) {
  if (text.size() < 2) return;
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && IsAsciiSpace(text[first])) ++first;
  while (last > first && IsAsciiSpace(text[last - 1])) --last;

  // One pass: a white-space run keeps its first character, unless it follows a combinator;
  // a kept white-space character right before a combinator is taken back.
  std::string out;
  out.reserve(last - first);
  bool afterCombinator = false;
  bool inSpaceRun = false;
  for (std::size_t i = first; i < last; ++i) {
    const char c = text[i];
    if (IsAsciiSpace(c)) {
      if (!afterCombinator && !inSpaceRun) out += c;
      inSpaceRun = true;
      continue;
    }
    inSpaceRun = false;
    if (c == '>' || c == '+') {
      if (!out.empty() && IsAsciiSpace(out.back())) out.pop_back();
      afterCombinator = true;
    } else {
      afterCombinator = false;
    }
    out += c;
  }
  text = std::move(out);
}

std::unique_ptr<Selector> ParseSelector(std::string_view text) {
  const StyleFactory& factory = StyleFactory::instance();
  if (text == "*") return factory.createWildcardSelector();
  for (const char separator : {'.', '#'}) {
    const std::size_t at = text.find(separator);
    if (at == std::string_view::npos) continue;
    std::string element(text.substr(0, at));
    std::string name(text.substr(at + 1));
    if (separator == '.') return factory.createDotSelector(std::move(element), std::move(name));
    return factory.createHashSelector(std::move(element), std::move(name));
  }
  return factory.createSimpleSelector(std::string(text));
}

}  // namespace orv::css
