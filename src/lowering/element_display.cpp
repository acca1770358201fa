#include "lowering/element_display.h"

#include <algorithm>
#include <array>

#include <cstddef>
#include "lowering/component_cursor.h"

namespace orv::lowering {
namespace {

struct ElementDisplay {
  std::string_view element;
  std::string_view display;
};

// Sorted by element, for a binary search.
constexpr std::array kDefaults = std::to_array<ElementDisplay>({
    {"a", "inline"},
    {"abbr", "inline"},
    {"acronym", "inline"},
    {"address", "block"},
    {"article", "block"},
    {"aside", "block"},
    {"b", "inline"},
    {"bdi", "inline"},
    {"bdo", "inline"},
    {"big", "inline"},
    {"blockquote", "block"},
    {"body", "block"},
    {"button", "inline"},
    {"caption", "table-caption"},
    {"center", "block"},
    {"cite", "inline"},
    {"code", "inline"},
    {"col", "table-column"},
    {"colgroup", "table-column-group"},
    {"data", "inline"},
    {"dd", "block"},
    {"del", "inline"},
    {"details", "block"},
    {"dfn", "inline"},
    {"dir", "block"},
    {"div", "block"},
    {"dl", "block"},
    {"dt", "block"},
    {"em", "inline"},
    {"fieldset", "block"},
    {"figcaption", "block"},
    {"figure", "block"},
    {"font", "inline"},
    {"footer", "block"},
    {"form", "block"},
    {"h1", "block"},
    {"h2", "block"},
    {"h3", "block"},
    {"h4", "block"},
    {"h5", "block"},
    {"h6", "block"},
    {"header", "block"},
    {"hgroup", "block"},
    {"hr", "block"},
    {"html", "block"},
    {"i", "inline"},
    {"ins", "inline"},
    {"kbd", "inline"},
    {"label", "inline"},
    {"legend", "block"},
    {"li", "list-item"},
    {"listing", "block"},
    {"main", "block"},
    {"mark", "inline"},
    {"menu", "block"},
    {"nav", "block"},
    {"ol", "block"},
    {"output", "inline"},
    {"p", "block"},
    {"plaintext", "block"},
    {"pre", "block"},
    {"q", "inline"},
    {"s", "inline"},
    {"samp", "inline"},
    {"search", "block"},
    {"section", "block"},
    {"small", "inline"},
    {"span", "inline"},
    {"strike", "inline"},
    {"strong", "inline"},
    {"sub", "inline"},
    {"summary", "block"},
    {"sup", "inline"},
    {"table", "table"},
    {"tbody", "table-row-group"},
    {"td", "table-cell"},
    {"tfoot", "table-footer-group"},
    {"th", "table-cell"},
    {"thead", "table-header-group"},
    {"time", "inline"},
    {"tr", "table-row"},
    {"tt", "inline"},
    {"u", "inline"},
    {"ul", "block"},
    {"var", "inline"},
    {"xmp", "block"},
});

static_assert(std::is_sorted(kDefaults.begin(), kDefaults.end(),
                             [](const ElementDisplay& a, const ElementDisplay& b) { return a.element < b.element; }));

constexpr std::size_t kLongestElement = 10;

bool isNameByte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
         static_cast<unsigned char>(c) >= 0x80;
}

// The bytes the search for a selector's subject stops at; every other byte is passed by.
constexpr std::array<bool, 256> makeSubjectStops() {
  std::array<bool, 256> stops{};
  for (const char c : {'\\', '"', '\'', '(', '[', ')', ']', ' ', '>', '+', '~'})
    stops[static_cast<unsigned char>(c)] = true;
  return stops;
}
constexpr std::array<bool, 256> kSubjectStops = makeSubjectStops();

}  // namespace

std::string_view defaultDisplayOf(std::string_view element) {
  if (element.empty() || element.size() > kLongestElement) return {};
  char lower[kLongestElement];
  for (std::size_t i = 0; i < element.size(); ++i)
    lower[i] = element[i] >= 'A' && element[i] <= 'Z' ? static_cast<char>(element[i] - 'A' + 'a') : element[i];
  const std::string_view key(lower, element.size());
  const auto* found =
      std::lower_bound(kDefaults.begin(), kDefaults.end(), key,
                       [](const ElementDisplay& entry, std::string_view k) { return entry.element < k; });
  return found != kDefaults.end() && found->element == key ? found->display : std::string_view{};
}

std::string_view subjectElementOf(std::string_view selector) {
  // The subject is the compound after the last combinator outside brackets, parentheses and
  // quotes. The selector reads back alike: it holds no bracket that closes nothing.
  std::size_t start = 0;
  int depth = 0;
  char quote = 0;
  for (std::size_t i = 0; i < selector.size(); ++i) {
    const char c = selector[i];
    if (!kSubjectStops[static_cast<unsigned char>(c)]) continue;
    if (quote != 0) {
      if (c == '\\') {
        ++i;
      } else if (c == quote) {
        quote = 0;
      }
    } else if (c == '\\') {
      // A blank after a hex escape is the escape's, not a combinator.
      i = afterEscape(selector, i) - 1;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '(' || c == '[') {
      ++depth;
    } else if ((c == ')' || c == ']') && depth > 0) {  // untestable: no bracket closes nothing
      --depth;
    } else if (depth == 0 && (c == ' ' || c == '>' || c == '+' || c == '~')) {  // untestable: no bracket closes nothing
      start = i + 1;
    }
  }
  const std::string_view compound = selector.substr(std::min(start, selector.size()));
  std::size_t nameEnd = 0;
  while (nameEnd < compound.size() && isNameByte(compound[nameEnd])) ++nameEnd;
  // A name that an escape goes on with is another name ("em\\3a b" is "em:b").
  if (nameEnd == 0 || (nameEnd < compound.size() && compound[nameEnd] == '\\')) return {};
  // A pseudo-element is no element; "::" and the four level-2 ones written with one colon.
  const std::string_view rest = compound.substr(nameEnd);
  for (const std::string_view pseudo : {"::", ":before", ":after", ":first-line", ":first-letter"})
    if (rest.find(pseudo) != std::string_view::npos) return {};
  return compound.substr(0, nameEnd);
}

}  // namespace orv::lowering
