// HTML elements get their default display where no rule of their selector text gives one.
#include <gtest/gtest.h>

#include "stage_golden.h"

namespace orv::lowering {
namespace {

TEST(StageElementDefaults, SubjectsThatAreElementsGetTheirDisplay) {
  const GoldenCase cases[] = {
      {"em { font-style: italic }", "em { font-style: italic }\nem { display: inline }\n"},
      {"h1 { border-bottom: 1pt solid }", "h1 { border-bottom: 1pt solid }\nh1 { display: block }\n"},
      {"a:hover, p.lead, nav a { color: red }",
       "a:hover, p.lead, nav a { color: red }\na:hover { display: inline }\np.lead { display: block }\n"
       "nav a { display: inline }\n"},
      {"li { color: red } table { color: red } tr { color: red } td, TH { color: red }",
       "li { color: red }\nli { display: list-item }\ntable { color: red }\ntable { display: table }\n"
       "tr { color: red }\ntr { display: table-row }\ntd, TH { color: red }\ntd { display: table-cell }\n"
       "TH { display: table-cell }\n"},
      // Only the element of a group gets it; a display of the selector text, anywhere, wins.
      {"h2, .title { color: red }", "h2, .title { color: red }\nh2 { display: block }\n"},
      {"code { color: red } code { display: block }", "code { color: red }\ncode { display: block }\n"},
      {"span { color: red } @media print { span { display: block } }",
       "span { color: red }\nspan { display: block }\n"},
      // Once per selector text; none for pseudo-elements, unknown elements, classes or the universal selector.
      {"b { color: red } b { font-weight: bold }",
       "b { color: red }\nb { display: inline }\nb { font-weight: bold }\n"},
      {"p::first-line, p:before, custom-el, .x, * { color: red }",
       "p::first-line, p:before, custom-el, .x, * { color: red }\n"},
      // Blanks and combinators in quotes and brackets are not the subject's end.
      {"span[title=\"a\\\" b\"], a[title='x > y'], b:not(p q) { color: red }",
       "span[title=\"a\\\" b\"], a[title='x > y'], b:not(p q) { color: red }\nspan[title=\"a\\\" b\"] { display: "
       "inline }\n"
       "a[title='x > y'] { display: inline }\nb:not(p q) { display: inline }\n"},
      // A blank that ends a hex escape is the escape's; a name an escape goes on with is another.
      {".k.a\\3A b:hover, span.x\\3A b, p .y\\3A i, .x\\3A\r\nb, em\\3a\tb, b\\ { color: red }",
       ".k.a\\3A b:hover, span.x\\3A b, p .y\\3A i, .x\\3A\r\nb, em\\3a\tb, b\\ { color: red }\n"
       "span.x\\3A b { display: inline }\n"},
      {".x\\3A\nb, .x\\3A\fb, .x\\3A\rb, .y\\3A\r{ color: red }",
       ".x\\3A\nb, .x\\3A\fb, .x\\3A\rb, .y\\3A\r { color: red }\n"},
      // A selector ending in a hex escape keeps a blank behind it in its display rule too.
      {"span.x\\3A { color: red }", "span.x\\3A  { color: red }\nspan.x\\3A  { display: inline }\n"},
      {"ns|a, caf\xC3\xA9, my_el, x-y ~ Q { color: red }",
       "ns|a, caf\xC3\xA9, my_el, x-y ~ Q { color: red }\nx-y ~ Q { display: inline }\n"},
  };
  expectLowered(cases);
}

}  // namespace
}  // namespace orv::lowering
