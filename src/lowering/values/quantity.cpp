/*
 * Evaluates one component value to a single number with a kind, and writes such a result back as
 * text. Lengths are held in points and carry the unit they were written in, so a result whose
 * inputs share a unit can be written in that unit again. Reading is mutually recursive: read takes
 * plain tokens itself and hands math functions to evaluateMath, whose MathReader calls read again
 * for nested values. A failure anywhere inside makes the whole value absent, which lowerValue
 * turns into a dropped declaration.
 */
#include "lowering/values/quantity.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string_view>
#include <vector>

#include "css/model/ascii.h"
#include "lowering/values/lower_value.h"

namespace orv::lowering {

namespace {

// Math nests this deep at most; beyond it a value does not reduce (and the stack stays small).
constexpr int kMaxDepth = 32;

// An inch is 96 pixels or 72 points, so 16px is 12 points.
constexpr double kPointsPerPixel = 0.75;

// Used both ways: dimension multiplies by points and appendQuantity divides by it, so 2.54cm is
// held as 72 and comes out as 2.54cm.
struct UnitName {
  std::string_view name;
  LengthUnit unit;
  double points;  // points per unit
};
constexpr std::array<UnitName, 6> kAbsoluteUnits = {{{"pt", LengthUnit::Pt, 1.0},
                                                     {"px", LengthUnit::Px, kPointsPerPixel},
                                                     {"pc", LengthUnit::Pc, 12.0},
                                                     {"in", LengthUnit::In, 72.0},
                                                     {"cm", LengthUnit::Cm, 72.0 / 2.54},
                                                     {"mm", LengthUnit::Mm, 72.0 / 25.4}}};

bool is(std::string_view text, std::string_view lowerCase) { return css::equalsIgnoringAsciiCase(text, lowerCase); }

// The font size em stands for where it is lowered.
double emPoints(const LoweringContext& context) { return context.ownFontSizePt.value_or(context.rootFontSizePt); }

std::optional<Quantity> dimension(double number, std::string_view unit, const LoweringContext& context) {
  for (const UnitName& absolute : kAbsoluteUnits)
    if (is(unit, absolute.name)) return Quantity{number * absolute.points, QuantityKind::Length, absolute.unit};
  // The property alone decides whether em stays a kind of its own. The two length functions in
  // lower_value.cpp rely on this: they set the property to get points, or to get an Em that they
  // then reject.
  const bool keepEm = keepsEm(context.property);
  if (is(unit, "em")) {
    if (keepEm) return Quantity{number, QuantityKind::Em};
    return Quantity{number * emPoints(context), QuantityKind::Length};
  }
  if (is(unit, "ex") || is(unit, "ch")) {
    // Half an em, for want of the font's own figures.
    if (keepEm) return Quantity{number / 2, QuantityKind::Em};
    return Quantity{number / 2 * emPoints(context), QuantityKind::Length};
  }
  if (is(unit, "rem")) return Quantity{number * context.rootFontSizePt, QuantityKind::Length};
  // The page constants are in pixels; in points the width is about 595.28, so 50vw is about
  // 297.64.
  const double pageWidthPt = kPageWidthPx * kPointsPerPixel;
  const double pageHeightPt = kPageHeightPx * kPointsPerPixel;
  // The page is portrait, so its width is the smaller side and vmin equals vw, as vmax equals vh.
  if (is(unit, "vw") || is(unit, "vmin")) return Quantity{number / 100 * pageWidthPt, QuantityKind::Length};
  if (is(unit, "vh") || is(unit, "vmax")) return Quantity{number / 100 * pageHeightPt, QuantityKind::Length};
  if (is(unit, "deg")) return Quantity{number, QuantityKind::Angle};
  if (is(unit, "grad")) return Quantity{number * 0.9, QuantityKind::Angle};
  if (is(unit, "rad")) return Quantity{number * 180 / std::numbers::pi, QuantityKind::Angle};
  if (is(unit, "turn")) return Quantity{number * 360, QuantityKind::Angle};
  return std::nullopt;
}

std::optional<Quantity> read(const ComponentValue& value, const LoweringContext& context, int depth);

// The recursive descent over a math function's arguments: a sum of products of values.
class MathReader {
 public:
  MathReader(const ComponentValue* at, const ComponentValue* end, const LoweringContext& context, int depth)
      : at_(at), end_(end), context_(context), depth_(depth) {}

  bool atEnd() {
    skipWhitespace();
    return at_ == end_;
  }
  // After a taken comma the caller must read another argument, so a trailing comma fails there.
  bool takeComma() {
    skipWhitespace();
    if (at_ == end_ || at_->token.type != TokenType::Comma) return false;
    ++at_;
    return true;
  }

  // Adds values of one kind only: 1in + 8px is 72 + 6 = 78 points with a Mixed unit, while a
  // percentage plus a length is absent. It stops at the first thing that is no plus or minus, so
  // callers must check what follows. In "1px -2px" the sign belongs to the second number, no
  // operator is found, and that check fails.
  std::optional<Quantity> sum() {
    std::optional<Quantity> total = product();
    while (total) {
      const char op = takeOperator("+-");
      if (op == '\0') break;
      const std::optional<Quantity> term = product();
      if (!term || !sameKind(*total, *term)) return std::nullopt;
      total->value += op == '+' ? term->value : -term->value;
      if (total->unit != term->unit) total->unit = LengthUnit::Mixed;
    }
    return total;
  }

 private:
  void skipWhitespace() {
    while (at_ != end_ && at_->kind == ComponentKind::Preserved && at_->token.type == TokenType::Whitespace) ++at_;
  }

  // The operator next, one of those given, taken; '\0' where there is none.
  char takeOperator(std::string_view operators) {
    skipWhitespace();
    if (at_ == end_ || at_->kind != ComponentKind::Preserved || at_->token.type != TokenType::Delim) return '\0';
    const char op = at_->token.value[0];
    // An operator of the other level is left in place: product stops at a plus, and sum then takes
    // it.
    if (operators.find(op) == std::string_view::npos) return '\0';
    ++at_;
    return op;
  }

  static bool sameKind(const Quantity& a, const Quantity& b) { return a.kind == b.kind; }

  // Works left to right, and at least one side of a multiplication must be a plain number. In 2 *
  // 3px the number comes first, so the result takes over the length's kind and unit: 4.5 points,
  // written as 6px.
  std::optional<Quantity> product() {
    std::optional<Quantity> result = operand();
    while (result) {
      const char op = takeOperator("*/");
      if (op == '\0') break;
      const std::optional<Quantity> factor = operand();
      if (!factor) return std::nullopt;
      if (op == '*') {
        if (factor->kind == QuantityKind::Number) {
          result->value *= factor->value;
        } else if (result->kind == QuantityKind::Number) {
          result = Quantity{result->value * factor->value, factor->kind, factor->unit};
        } else {
          return std::nullopt;
        }
      } else {
        // Only a plain number other than zero divides; even 6px / 2px is absent.
        if (factor->kind != QuantityKind::Number || factor->value == 0) return std::nullopt;
        result->value /= factor->value;
      }
    }
    return result;
  }

  std::optional<Quantity> operand() {
    skipWhitespace();
    if (at_ == end_) return std::nullopt;
    const ComponentValue& value = *at_;
    // The tree is flat and size counts a node with all its descendants, so this steps over the
    // whole operand before it is read.
    at_ += value.size;
    if (value.kind == ComponentKind::Block && value.token.type == TokenType::LeftParen) {
      if (depth_ >= kMaxDepth) return std::nullopt;
      MathReader inner(&value + 1, &value + value.size, context_, depth_ + 1);
      std::optional<Quantity> result = inner.sum();
      // The parentheses must be used up by one sum: (1px 2px) is absent.
      return result && inner.atEnd() ? result : std::nullopt;
    }
    if (value.kind == ComponentKind::Preserved && value.token.type == TokenType::Ident) {
      if (is(value.token.value, "pi")) return Quantity{std::numbers::pi, QuantityKind::Number};
      if (is(value.token.value, "e")) return Quantity{std::numbers::e, QuantityKind::Number};
      return std::nullopt;
    }
    return read(value, context_, depth_ + 1);
  }

  const ComponentValue* at_;
  const ComponentValue* end_;
  // Held by reference, so the context must outlive the reader.
  const LoweringContext& context_;
  int depth_;
};

// Expects a function that isMathFunction accepts, since any name not tested below is treated as
// clamp. Empty parentheses fail in the first sum.
std::optional<Quantity> evaluateMath(const ComponentValue& function, const LoweringContext& context, int depth) {
  MathReader reader(&function + 1, &function + function.size, context, depth);
  const std::string_view name = function.token.value;
  std::vector<Quantity> arguments;
  do {
    const std::optional<Quantity> argument = reader.sum();
    if (!argument || (!arguments.empty() && argument->kind != arguments.front().kind)) return std::nullopt;
    arguments.push_back(*argument);
  } while (reader.takeComma());
  if (!reader.atEnd()) return std::nullopt;
  const auto pick = [&](auto better) {
    Quantity chosen = arguments.front();
    for (const Quantity& argument : arguments) {
      if (better(argument.value, chosen.value)) chosen.value = argument.value;
      // Every argument counts for the unit, not just the chosen one: min(1in, 48px) picks 36
      // points but is Mixed, so it is written as 36pt.
      if (argument.unit != chosen.unit) chosen.unit = LengthUnit::Mixed;
    }
    return chosen;
  };
  if (is(name, "calc")) {
    if (arguments.size() != 1) return std::nullopt;
    return arguments.front();
  }
  if (is(name, "min")) return pick([](double a, double b) { return a < b; });
  if (is(name, "max")) return pick([](double a, double b) { return a > b; });
  // clamp(low, preferred, high): the preferred value held between the two, the low one winning.
  if (arguments.size() != 3) return std::nullopt;
  Quantity result = arguments[1];
  // For clamp(20px, 10px, 15px) this is max(15, min(7.5, 11.25)) = 15 points, so the low bound
  // holds even above the high one.
  result.value = std::max(arguments[0].value, std::min(arguments[1].value, arguments[2].value));
  if (arguments[0].unit != result.unit || arguments[2].unit != result.unit) result.unit = LengthUnit::Mixed;
  return result;
}

std::optional<Quantity> read(const ComponentValue& value, const LoweringContext& context, int depth) {
  if (depth > kMaxDepth) return std::nullopt;
  std::optional<Quantity> result;
  if (value.kind == ComponentKind::Function) {
    if (isMathFunction(value)) result = evaluateMath(value, context, depth);
  } else if (value.kind == ComponentKind::Preserved) {
    const Token& token = value.token;
    if (token.type == TokenType::Number) result = Quantity{token.number, QuantityKind::Number};
    if (token.type == TokenType::Percentage) result = Quantity{token.number, QuantityKind::Percent};
    if (token.type == TokenType::Dimension) result = dimension(token.number, token.unit, context);
  }
  // Arithmetic that overflows to infinity, or ends in NaN, is caught here before it can be
  // written.
  if (result && !std::isfinite(result->value)) return std::nullopt;
  return result;
}

}  // namespace

// A name added here also needs its own branch in evaluateMath.
bool isMathFunction(const ComponentValue& value) {
  if (value.kind != ComponentKind::Function) return false;
  const std::string_view name = value.token.value;
  return is(name, "calc") || is(name, "min") || is(name, "max") || is(name, "clamp");
}

std::optional<Quantity> readQuantity(const ComponentValue& value, const LoweringContext& context) {
  return read(value, context, 0);
}

void appendQuantity(const Quantity& quantity, std::string& out) {
  switch (quantity.kind) {  // untestable: every kind has its case
    case QuantityKind::Number:
      appendNumber(quantity.value, out);
      return;
    case QuantityKind::Percent:
      appendNumber(quantity.value, out);
      out += '%';
      return;
    case QuantityKind::Em:
      appendNumber(quantity.value, out);
      out += "em";
      return;
    case QuantityKind::Angle:
      appendNumber(quantity.value, out);
      out += "deg";
      return;
    case QuantityKind::Length:
      break;
  }
  // Finds the written unit again; a Mixed length matches no entry and falls through to points.
  for (const UnitName& absolute : kAbsoluteUnits) {
    if (absolute.unit != quantity.unit) continue;
    appendNumber(quantity.value / absolute.points, out);
    out += absolute.name;
    return;
  }
  appendNumber(quantity.value, out);
  out += "pt";
}

}  // namespace orv::lowering
