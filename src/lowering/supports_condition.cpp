/*
 * Evaluates a condition through evaluateCondition with inParens as its callback, which recurses
 * through nested parentheses until it reaches a declaration for the caller's test.
 */
#include "lowering/supports_condition.h"

#include "lowering/component_cursor.h"
#include "lowering/nesting_limit.h"
#include "lowering/tri_state.h"

namespace orv::lowering {
namespace {

Truth inParens(const ComponentValue& value, const DeclarationTest& supported, int depth) {
  if (isFunction(value, "selector")) return Truth::True;
  if (!isParenBlock(value)) return Truth::False;
  if (depth >= kMaxConditionDepth) return Truth::Unknown;
  const ComponentRange contents = childrenOf(value);
  ComponentCursor cursor(contents);
  // "(not (a: b))" is evaluated again as a condition one level deeper; "(a: b)" falls through and
  // is read as a declaration.
  if (!cursor.atEnd() &&
      (isParenBlock(cursor.current()) || isIdent(cursor.current(), "not") || isFunction(cursor.current(), "selector")))
    return evaluateCondition(contents, [&](const ComponentValue& v) { return inParens(v, supported, depth + 1); });
  Declaration declaration;
  if (!parseDeclaration(contents, declaration)) return Truth::False;
  return truthOf(supported(declaration));
}

}  // namespace

// Unknown, as from nesting past the limit, counts as no match.
bool supportsMatches(ComponentRange condition, const DeclarationTest& supported) {
  return evaluateCondition(condition, [&](const ComponentValue& v) { return inParens(v, supported, 0); }) ==
         Truth::True;
}

}  // namespace orv::lowering
