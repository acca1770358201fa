#pragma once
// The three-valued logic of conditions in @media and @supports: a part that does not read is
// unknown, not false, so that "not" of it is unknown too; unknown counts as false at the end.
#include <string_view>

#include "lowering/component_cursor.h"

namespace orv::lowering {

enum class Truth { False, True, Unknown };

inline Truth truthOf(bool value) { return value ? Truth::True : Truth::False; }
inline Truth negation(Truth t) { return t == Truth::Unknown ? t : (t == Truth::True ? Truth::False : Truth::True); }

// `not <in-parens>`, `<in-parens> [and <in-parens>]*` or `<in-parens> [or <in-parens>]*`,
// each <in-parens> evaluated by inParens; Unknown where the condition does not read.
template <typename InParens>
Truth evaluateCondition(ComponentRange range, InParens&& inParens) {
  ComponentCursor cursor(range);
  if (cursor.atEnd()) return Truth::Unknown;
  if (isIdent(cursor.current(), "not")) {
    cursor.advance();
    if (cursor.atEnd()) return Truth::Unknown;
    const Truth inner = inParens(cursor.current());
    cursor.advance();
    return cursor.atEnd() ? negation(inner) : Truth::Unknown;
  }
  Truth result = inParens(cursor.current());
  cursor.advance();
  std::string_view joiner;
  while (!cursor.atEnd()) {
    const ComponentValue& word = cursor.current();
    const bool isAnd = isIdent(word, "and");
    if (!isAnd && !isIdent(word, "or")) return Truth::Unknown;
    const std::string_view thisJoiner = isAnd ? "and" : "or";
    if (!joiner.empty() && joiner != thisJoiner) return Truth::Unknown;  // and and or unmixed
    joiner = thisJoiner;
    cursor.advance();
    if (cursor.atEnd()) return Truth::Unknown;
    const Truth next = inParens(cursor.current());
    cursor.advance();
    if (isAnd) {
      result = (result == Truth::False || next == Truth::False)
                   ? Truth::False
                   : (result == Truth::True && next == Truth::True ? Truth::True : Truth::Unknown);
    } else {
      result = (result == Truth::True || next == Truth::True)
                   ? Truth::True
                   : (result == Truth::False && next == Truth::False ? Truth::False : Truth::Unknown);
    }
  }
  return result;
}

}  // namespace orv::lowering
