// Tokens read as browsers read them, seen through what the stage makes of the declarations
// that hold them: numbers in their forms, url() and strings with escapes and line breaks.
#include <gtest/gtest.h>

#include "stage_golden.h"

namespace orv::lowering {
namespace {

TEST(StageSyntax, NumbersInEveryForm) {
  const GoldenCase cases[] = {
      {".a { margin: 1e3rem 1e+2rem 1E-1rem }", ".a { margin: 12000pt 1200pt 1.2pt }\n"},
      {".a { margin: .5rem -.5rem +.5rem }", ".a { margin: 6pt -6pt 6pt }\n"},
      // Too small for a double is zero; too large is no number the stage can write.
      {".a { margin: 1e-400rem }", ".a { margin: 0pt }\n"},
      {".a { margin: 1e400rem; padding: 1pt }", ".a { padding: 1pt }\n"},
      // An "e" without digits after it begins the unit.
      {".a { margin: 1e-rem 1e+rem 1e 2e1 }", ".a { margin: 1e-rem 1e+rem 1e 2e1 }\n"},
  };
  expectLowered(cases);
}

TEST(StageSyntax, UrlsAndStrings) {
  const GoldenCase cases[] = {
      // Only url( itself, in any case, reads its argument as a url token.
      {".a { background: uxl(a) urx(b) url( a.png ) URL(b.png) }",
       ".a { background: uxl(a) urx(b) url( a.png ) URL(b.png) }\n"},
      {".a { background: url(a\\29 b.png) }", ".a { background: url(a\\29 b.png) }\n"},
      // A bad url, and a url the end of the text cuts, would take in what follows them.
      {".a { color: red; background: url(a b\\)c) }", ".a { color: red }\n"},
      {".a { color: red; background: url(   ", ".a { color: red }\n"},
      // An escaped line break continues a string, a CR alone or with its LF.
      {".a { content: \"a\\\rb\"; color: red }", ".a { content: \"a\\\rb\"; color: red }\n"},
      {".a { content: \"a\\\r\nb\"; color: red }", ".a { content: \"a\\\r\nb\"; color: red }\n"},
  };
  expectLowered(cases);
}

}  // namespace
}  // namespace orv::lowering
