/*
 * Answers a media query list for one fixed page, printed, upright and light, so each result
 * follows from the query text and a few constants, with no state kept. The list is split at
 * commas, and each query is read as an optional "not" or "only", a media type and a condition, or
 * as a condition alone. Parenthesised parts come back to inParens through evaluateCondition, and
 * either nest further or end in a single feature test. Conditions are three-valued: a part that
 * cannot be read is Unknown, and queryMatches turns that into no match.
 */
#include "lowering/media_query.h"

#include <cmath>
#include <optional>
#include <string_view>

#include "lowering/component_cursor.h"
#include "lowering/nesting_limit.h"
#include "lowering/tri_state.h"
#include "lowering/values/lower_value.h"
#include "lowering/values/lowering_context.h"

namespace orv::lowering {
namespace {

// CSS counts 96 pixels and 72 points to the inch, so 600px is 450pt. Both sides of a width or
// height comparison are in points.
constexpr double kPointsPerPixel = 0.75;
constexpr double kPageWidthPt = kPageWidthPx * kPointsPerPixel;
constexpr double kPageHeightPt = kPageHeightPx * kPointsPerPixel;

enum class Comparison { Less, LessOrEqual, Equal, GreaterOrEqual, Greater };

// The tolerance widens the inclusive comparisons and narrows the strict ones by the same amount.
// Less and GreaterOrEqual therefore stay exact opposites, as do Greater and LessOrEqual: a size
// within 1e-6 of the wanted one is Equal, and neither Less nor Greater.
bool compare(double actual, Comparison how, double wanted) {
  // Page sizes are not whole pixels; a query written for the page's own size matches it.
  constexpr double kTolerance = 1e-6;
  switch (how) {  // untestable: every comparison has its case
    case Comparison::Less:
      return actual < wanted - kTolerance;
    case Comparison::LessOrEqual:
      return actual <= wanted + kTolerance;
    case Comparison::Equal:
      return std::fabs(actual - wanted) <= kTolerance;
    case Comparison::GreaterOrEqual:
      return actual >= wanted - kTolerance;
    case Comparison::Greater:
      return actual > wanted + kTolerance;
  }
  return false;
}

// The comparison to use once its operands change places: "400px < width" asks whether the width is
// Greater than 400px. Equal is its own mirror.
Comparison mirrored(Comparison how) {
  switch (how) {  // untestable: every comparison has its case
    case Comparison::Less:
      return Comparison::Greater;
    case Comparison::LessOrEqual:
      return Comparison::GreaterOrEqual;
    case Comparison::GreaterOrEqual:
      return Comparison::LessOrEqual;
    case Comparison::Greater:
      return Comparison::Less;
    case Comparison::Equal:
      break;
  }
  return how;
}

// A length in points (em and rem being 16px), a ratio, or a number, as a feature's value.
std::optional<double> featureNumber(std::string_view feature, ComponentRange value) {
  value = trimWhitespace(value);
  if (value.empty()) return std::nullopt;
  // A ratio is one number or two around a slash: "3/2" gives 1.5 and "2" gives 2. A zero divisor,
  // or anything after the second number, leaves the value absent.
  if (feature == "aspect-ratio") {
    ComponentCursor cursor(value);
    const ComponentValue& first = cursor.current();
    if (first.token.type != TokenType::Number) return std::nullopt;
    cursor.advance();
    if (cursor.atEnd()) return first.token.number;
    if (!isDelim(cursor.current(), '/')) return std::nullopt;
    cursor.advance();
    if (cursor.atEnd() || cursor.current().token.type != TokenType::Number || cursor.current().token.number == 0)
      return std::nullopt;
    const double divisor = cursor.current().token.number;
    cursor.advance();
    if (!cursor.atEnd()) return std::nullopt;
    return first.token.number / divisor;
  }
  if (feature == "width" || feature == "height") {
    const ComponentValue& only = *value.first();
    // A value's size counts the values nested in it, so first plus size reaching last means the
    // range holds just this one. Zero is the one length accepted here without a unit.
    if (value.first() + only.size == value.last() && only.token.type == TokenType::Number && only.token.number == 0)
      return 0.0;
    LoweringContext sixteenPixelEm;
    // An em in a query is measured against the default 12pt, not a size some rule sets: 40em is
    // 480pt.
    sixteenPixelEm.ownFontSizePt = kDefaultRootFontSizePt;
    return lengthInPoints(value, sixteenPixelEm);
  }
  const ComponentValue& only = *value.first();
  if (value.first() + only.size == value.last() && only.token.type == TokenType::Number) return only.token.number;
  return std::nullopt;
}

// The page's value of a feature that takes a number, or absent.
std::optional<double> pageValue(std::string_view feature) {
  // Names are compared exactly, so callers pass them in lower case and without "min-" or "max-".
  // An absent result makes a range feature Unknown, but sends a "name: value" feature on to the
  // keyword test.
  if (feature == "width") return kPageWidthPt;
  if (feature == "height") return kPageHeightPt;
  if (feature == "aspect-ratio") return kPageWidthPt / kPageHeightPt;
  // Bits per colour component: "(min-color: 8)" holds and "(min-color: 10)" does not.
  if (feature == "color") return 8.0;
  return std::nullopt;
}

// A feature written with a keyword value: those the page has.
bool keywordMatches(std::string_view feature, const ComponentValue& value) {
  if (value.token.type != TokenType::Ident) return false;
  const std::string_view word = value.token.value;
  if (feature == "orientation") return equalsIgnoringCase(word, "portrait");
  if (feature == "prefers-color-scheme") return equalsIgnoringCase(word, "light");
  if (feature == "prefers-reduced-motion") return equalsIgnoringCase(word, "no-preference");
  if (feature == "hover" || feature == "pointer") return equalsIgnoringCase(word, "none");
  return false;
}

// "<", "<=", ">", ">=", "=" at the cursor, which passes it; the cursor is at the end or where
// operandAt stopped, at one of "<", ">" and "=".
std::optional<Comparison> readComparison(ComponentCursor& cursor) {
  if (cursor.atEnd()) return std::nullopt;
  const ComponentValue& first = cursor.current();
  const bool less = isDelim(first, '<');
  const bool greater = isDelim(first, '>');
  cursor.advance();
  // operandAt stops at three delimiters only, so what is neither "<" nor ">" is "=".
  if (!less && !greater) return Comparison::Equal;
  // "<=" is two delimiters with nothing between them.
  if (!cursor.atEnd() && isDelim(cursor.current(), '=') &&
      cursor.current().source().data() == first.source().data() + 1) {
    cursor.advance();
    return less ? Comparison::LessOrEqual : Comparison::GreaterOrEqual;
  }
  return less ? Comparison::Less : Comparison::Greater;
}

// The values from the cursor up to the next comparison (or the end), which the cursor reaches.
ComponentRange operandAt(ComponentCursor& cursor) {
  const ComponentValue* start = cursor.rest().first();
  const ComponentValue* end = start;
  while (!cursor.atEnd() && !isDelim(cursor.current(), '<') && !isDelim(cursor.current(), '>') &&
         !isDelim(cursor.current(), '=')) {
    // One past the last value read, its nested values included. If a comparison comes first, start
    // and end stay equal and the operand is empty.
    end = cursor.current().size + &cursor.current();
    cursor.advance();
  }
  return ComponentRange(start, end);
}

// Tells the feature's side of a comparison from the value's: a lone identifier is a name, while
// "600px" is a dimension and gives none.
std::optional<std::string> featureName(ComponentRange operand) {
  operand = trimWhitespace(operand);
  if (operand.empty() || operand.first()->size != static_cast<std::uint32_t>(operand.last() - operand.first()) ||
      operand.first()->token.type != TokenType::Ident)
    return std::nullopt;
  return lowerCased(operand.first()->token.value);
}

// A range feature: "width >= 600px", "400px < width <= 700px".
Truth rangeFeature(ComponentRange contents) {
  // Reads up to three operands with two comparisons between them. "400px < width <= 700px" gives
  // 400px, Less, width, LessOrEqual, 700px.
  ComponentCursor cursor(contents);
  const ComponentRange first = operandAt(cursor);
  const std::optional<Comparison> firstComparison = readComparison(cursor);
  if (!firstComparison) return Truth::Unknown;
  const ComponentRange second = operandAt(cursor);
  const std::optional<Comparison> secondComparison = readComparison(cursor);
  const ComponentRange third = secondComparison ? operandAt(cursor) : ComponentRange();
  // A third comparison leaves the cursor short of the end, and a second one needs an operand after
  // it.
  if (!cursor.atEnd() || (secondComparison && third.empty())) return Truth::Unknown;

  // The name comes first, as in "width >= 600px", so the comparison applies as written. With two
  // comparisons the name has to be the middle operand.
  if (const std::optional<std::string> name = featureName(first); name && !secondComparison) {
    const std::optional<double> page = pageValue(*name);
    const std::optional<double> wanted = featureNumber(*name, second);
    if (!page || !wanted) return Truth::Unknown;
    return truthOf(compare(*page, *firstComparison, *wanted));
  }
  const std::optional<std::string> name = featureName(second);
  if (!name) return Truth::Unknown;
  const std::optional<double> page = pageValue(*name);
  const std::optional<double> low = featureNumber(*name, first);
  if (!page || !low) return Truth::Unknown;
  // The value stands left of the name here, so the comparison is turned round: for "400px < width"
  // the page must be Greater than 300pt. A second comparison already has the name on its left and
  // is used as it is.
  bool holds = compare(*page, mirrored(*firstComparison), *low);
  if (secondComparison) {
    const std::optional<double> high = featureNumber(*name, third);
    if (!high) return Truth::Unknown;
    holds = holds && compare(*page, *secondComparison, *high);
  }
  return truthOf(holds);
}

Truth feature(ComponentRange contents) {
  ComponentCursor cursor(contents);
  if (cursor.atEnd()) return Truth::Unknown;
  // A range may begin with its value, as in "400px < width".
  if (cursor.current().token.type != TokenType::Ident) return rangeFeature(contents);
  const std::string name = lowerCased(cursor.current().token.value);
  cursor.advance();
  if (cursor.atEnd()) {
    // A feature alone is true where the page's value is not zero or none.
    return truthOf(name == "color" || name == "width" || name == "height" || name == "orientation" ||
                   name == "aspect-ratio" || name == "prefers-color-scheme");
  }
  if (cursor.current().token.type != TokenType::Colon) return rangeFeature(contents);
  cursor.advance();
  const ComponentRange value = cursor.rest();
  if (value.empty()) return Truth::Unknown;
  // base loses the prefix for the numeric lookup while name keeps it: "min-width: 600px" becomes
  // width, GreaterOrEqual, 450pt.
  std::string_view base = name;
  std::optional<Comparison> how = Comparison::Equal;
  if (base.starts_with("min-")) {
    base.remove_prefix(4);
    how = Comparison::GreaterOrEqual;
  } else if (base.starts_with("max-")) {
    base.remove_prefix(4);
    how = Comparison::LessOrEqual;
  }
  if (const std::optional<double> page = pageValue(base)) {
    const std::optional<double> wanted = featureNumber(base, value);
    return wanted ? truthOf(compare(*page, *how, *wanted)) : Truth::Unknown;
  }
  // Features without a numeric page value take a single keyword. A second value is False, and so
  // is a prefixed name, since how is then no longer Equal: "(min-orientation: portrait)" does not
  // hold.
  ComponentCursor valueCursor(value);
  const ComponentValue& word = valueCursor.current();
  valueCursor.advance();
  if (!valueCursor.atEnd()) return Truth::False;
  return truthOf(how == Comparison::Equal && keywordMatches(name, word));
}

Truth inParens(const ComponentValue& value, int depth) {
  if (!isParenBlock(value)) return Truth::Unknown;  // general-enclosed
  // Each nested level is a further recursive call, so the limit keeps deeply nested parentheses
  // from exhausting the stack.
  if (depth >= kMaxConditionDepth) return Truth::Unknown;
  const ComponentRange contents = childrenOf(value);
  ComponentCursor cursor(contents);
  // Contents that open with a parenthesis or "not" are a condition in their own right, as in
  // "((color) and (width))"; others are one feature.
  if (!cursor.atEnd() && (isParenBlock(cursor.current()) || isIdent(cursor.current(), "not")))
    return evaluateCondition(contents, [depth](const ComponentValue& v) { return inParens(v, depth + 1); });
  return feature(contents);
}

Truth condition(ComponentRange range) {
  return evaluateCondition(range, [](const ComponentValue& v) { return inParens(v, 0); });
}

bool mediaTypeMatches(std::string_view type) {
  return equalsIgnoringCase(type, "print") || equalsIgnoringCase(type, "all");
}

bool queryMatches(ComponentRange query) {
  ComponentCursor cursor(query);
  if (cursor.atEnd()) return false;  // an empty query between commas reads as "not all"
  if (isParenBlock(cursor.current()) || isIdent(cursor.current(), "not")) {
    // "not" before a media type negates the query; before a condition it is the condition's.
    ComponentCursor probe = cursor;
    // The probe is a copy: for "not print" the cursor must still stand at "not" for the code
    // below.
    if (isIdent(probe.current(), "not")) probe.advance();
    if (probe.atEnd() || isParenBlock(probe.current())) return condition(query) == Truth::True;
  }
  bool negated = false;
  if (isIdent(cursor.current(), "not")) {
    negated = true;
    cursor.advance();
  } else if (isIdent(cursor.current(), "only")) {
    cursor.advance();
  }
  if (cursor.atEnd() || cursor.current().token.type != TokenType::Ident) return false;
  const std::string_view type = cursor.current().token.value;
  // These words cannot name a media type. Returning here skips the negation, so "not and" is no
  // match rather than a match.
  if (equalsIgnoringCase(type, "and") || equalsIgnoringCase(type, "or") || equalsIgnoringCase(type, "not") ||
      equalsIgnoringCase(type, "only"))
    return false;
  bool matches = mediaTypeMatches(type);
  cursor.advance();
  if (!cursor.atEnd()) {
    if (!isIdent(cursor.current(), "and")) return false;
    cursor.advance();
    const Truth rest = condition(cursor.rest());
    // Leaves before the negation is applied; otherwise "not print and" followed by an unreadable
    // condition would match.
    if (rest == Truth::Unknown) return false;
    // "or" may not follow a media type.
    for (ComponentCursor scan(cursor.rest()); !scan.atEnd(); scan.advance())
      if (isIdent(scan.current(), "or")) return false;
    matches = matches && rest == Truth::True;
  }
  // The negation covers type and condition together: "not screen and (color)" matches because
  // "screen" fails.
  return negated ? !matches : matches;
}

}  // namespace

bool mediaMatches(ComponentRange queryList) {
  // An absent list sets no restriction. It has to be tested before the split, since an empty query
  // counts as no match.
  if (trimWhitespace(queryList).empty()) return true;
  bool any = false;
  // One match is enough, and a query that cannot be read fails alone: "screen, print" matches
  // through its second part.
  forEachCommaPart(queryList, [&](ComponentRange query) { any = any || queryMatches(query); });
  return any;
}

}  // namespace orv::lowering
