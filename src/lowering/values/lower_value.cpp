#include "lowering/values/lower_value.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

#include "css/model/ascii.h"
#include "lowering/syntax/char_classes.h"
#include "lowering/values/color_reading.h"
#include "lowering/values/quantity.h"

namespace orv::lowering {

namespace {

bool is(std::string_view text, std::string_view lowerCase) { return css::equalsIgnoringAsciiCase(text, lowerCase); }

constexpr std::array<std::string_view, 9> kColorFunctions = {"rgb", "rgba", "hsl",   "hsla", "hwb",
                                                             "lab", "lch",  "oklab", "oklch"};

bool isColorFunction(const ComponentValue& value) {
  if (value.kind != ComponentKind::Function) return false;
  for (const std::string_view name : kColorFunctions)
    if (is(value.token.value, name)) return true;
  return false;
}

// The units the reader does not read, or reads otherwise than CSS means them here.
bool needsLowering(std::string_view unit, bool keepEm) {
  if (is(unit, "em")) return !keepEm;
  return is(unit, "rem") || is(unit, "ex") || is(unit, "ch") || is(unit, "vw") || is(unit, "vh") || is(unit, "vmin") ||
         is(unit, "vmax");
}

// A byte after which, or before which, a written number or colour would read as one token with
// its neighbour.
bool joins(char c) { return hasClass(c, kName) || c == '.' || c == '%' || c == '(' || c == '\\'; }

enum class Replacement { None, Written, Fails };

// Writes what one value lowers to, where it lowers to something.
Replacement replace(const ComponentValue& value, const LoweringContext& context, std::string& out) {
  if (isMathFunction(value)) {
    const std::optional<Quantity> quantity = readQuantity(value, context);
    if (!quantity) return Replacement::Fails;
    appendQuantity(*quantity, out);
    return Replacement::Written;
  }
  if (isColorFunction(value) || (value.kind == ComponentKind::Preserved && value.token.type == TokenType::Hash)) {
    if (readsAsWritten(value)) return Replacement::None;
    if (value.kind != ComponentKind::Function) {
      // Only #rgba and #rrggbbaa are colours the reader lacks; other hashes stay its to judge.
      const std::size_t digits = value.token.value.size();
      if (digits != 4 && digits != 8) return Replacement::None;
      const std::optional<Rgba> color = readColor(value, context);
      if (!color) return Replacement::None;
      appendColor(*color, out);
      return Replacement::Written;
    }
    const std::optional<Rgba> color = readColor(value, context);
    if (!color) return Replacement::Fails;
    appendColor(*color, out);
    return Replacement::Written;
  }
  if (value.kind != ComponentKind::Preserved) return Replacement::None;
  const Token& token = value.token;
  if (token.type == TokenType::Dimension) {
    if (!needsLowering(token.unit, keepsEm(context.property))) return Replacement::None;
    const std::optional<Quantity> quantity = readQuantity(value, context);
    if (!quantity) return Replacement::Fails;
    appendQuantity(*quantity, out);
    return Replacement::Written;
  }
  if (token.type == TokenType::Ident) {
    if (is(token.value, "transparent")) {
      appendColor(Rgba{0, 0, 0, 0}, out);
      return Replacement::Written;
    }
    if (isCurrentColor(value)) {
      if (context.currentColor.empty()) return Replacement::Fails;
      out += context.currentColor;
      return Replacement::Written;
    }
  }
  return Replacement::None;
}

}  // namespace

bool keepsEm(css::PropertyId property) {
  switch (property) {
    case css::prop::kFontSize:
    case css::prop::kLineHeight:
    case css::prop::kFont:  // its size and line height
    case css::prop::kWidth:
    case css::prop::kHeight:
    case css::prop::kTop:
    case css::prop::kRight:
    case css::prop::kBottom:
    case css::prop::kLeft:
      return true;
    default:
      return false;
  }
}

LowerStatus lowerValue(ComponentRange value, const LoweringContext& context, std::string& out) {
  if (value.empty()) return LowerStatus::Unchanged;
  const std::size_t start = out.size();
  const std::string_view text = value.source();
  const char* copied = text.data();  // the source up to here is in out
  bool changed = false;
  // One walk over the flat tree: a value that lowers is replaced whole, any other Function or
  // Block is entered (its next node is its first child), so nesting costs no recursion.
  for (const ComponentValue* at = value.first(); at != value.last();) {
    const std::size_t mark = out.size();
    const Replacement replacement = replace(*at, context, out);
    if (replacement == Replacement::Fails) {
      out.resize(start);
      return LowerStatus::Drop;
    }
    if (replacement == Replacement::None) {
      at += at->kind == ComponentKind::Preserved ? at->size : 1;
      continue;
    }
    // The source before the value goes in front of what it was replaced with.
    const std::string_view pending(copied, static_cast<std::size_t>(at->source().data() - copied));
    const bool spaceBefore =
        (!pending.empty() ? joins(pending.back()) : mark > start && joins(out[mark - 1])) && joins(out[mark]);
    out.insert(mark, pending);
    if (spaceBefore) out.insert(mark + pending.size(), 1, ' ');
    copied = at->source().data() + at->source().size();
    if (copied != text.data() + text.size() && joins(*copied) && joins(out.back())) out += ' ';
    changed = true;
    at += at->size;
  }
  if (!changed) {
    out.resize(start);
    return LowerStatus::Unchanged;
  }
  out.append(copied, static_cast<std::size_t>(text.data() + text.size() - copied));
  return LowerStatus::Lowered;
}

namespace {

// One length in points, em read as the property given makes it: points where it lowers, a
// quantity of its own kind (and so no length) where it stays.
std::optional<double> onlyLengthInPoints(ComponentRange value, LoweringContext context, css::PropertyId readEmAs) {
  const ComponentRange trimmed = trimWhitespace(value);
  if (trimmed.empty() || trimmed.first() + trimmed.first()->size != trimmed.last()) return std::nullopt;
  context.property = readEmAs;
  const std::optional<Quantity> quantity = readQuantity(*trimmed.first(), context);
  if (!quantity || quantity->kind != QuantityKind::Length) return std::nullopt;
  return quantity->value;
}

}  // namespace

std::optional<double> lengthInPoints(ComponentRange value, const LoweringContext& context) {
  return onlyLengthInPoints(value, context, css::kNoProperty);
}

std::optional<double> absoluteLengthInPoints(ComponentRange value, const LoweringContext& context) {
  return onlyLengthInPoints(value, context, css::prop::kFontSize);
}

bool lowerColor(const ComponentValue& value, const LoweringContext& context, std::string& out) {
  const std::optional<Rgba> color = readColor(value, context);
  if (!color) return false;
  const bool keyword = value.kind == ComponentKind::Preserved && value.token.type == TokenType::Ident &&
                       !is(value.token.value, "transparent");
  if (keyword || readsAsWritten(value)) {
    out += value.source();
  } else {
    appendColor(*color, out);
  }
  return true;
}

namespace {

// Numbers this small, scaled to ten-thousandths, are off by less than 1e-7 from their exact
// value: where that lies clear of a half, rounding the scaled number rounds the exact one.
constexpr double kScaledLimit = 1e5;
constexpr double kHalfMargin = 1e-6;

// The number in ten-thousandths, where that rounding is sure; else nothing.
std::optional<std::int64_t> tenThousandths(double number) {
  if (!(number > -kScaledLimit && number < kScaledLimit)) return std::nullopt;
  const double scaled = number * 10000;
  const double below = std::floor(scaled);
  const double fraction = scaled - below;
  if (std::fabs(fraction - 0.5) < kHalfMargin) return std::nullopt;
  return static_cast<std::int64_t>(below) + (fraction > 0.5 ? 1 : 0);
}

}  // namespace

void appendNumber(double number, std::string& out) {
  if (const std::optional<std::int64_t> scaled = tenThousandths(number)) {
    // Most numbers written: their digits straight from the integer.
    char digits[24];
    char* end = digits + sizeof digits;
    char* start = end;
    std::uint64_t magnitude = static_cast<std::uint64_t>(*scaled < 0 ? -*scaled : *scaled);
    std::uint64_t decimals = magnitude % 10000;
    int places = 4;
    while (places > 0 && decimals % 10 == 0) {
      decimals /= 10;
      --places;
    }
    for (int i = 0; i < places; ++i, decimals /= 10) *--start = static_cast<char>('0' + decimals % 10);
    if (places > 0) *--start = '.';
    magnitude /= 10000;
    do {
      *--start = static_cast<char>('0' + magnitude % 10);
      magnitude /= 10;
    } while (magnitude != 0);
    if (*scaled < 0) *--start = '-';
    out.append(start, static_cast<std::size_t>(end - start));
    return;
  }
  char digits[400];
  const auto [end, error] = std::to_chars(digits, digits + sizeof digits, number, std::chars_format::fixed, 4);
  if (error != std::errc()) {  // untestable: 400 bytes hold every double with four decimals
    out += '0';
    return;
  }
  // Four decimals after a point: the zeros they end with go, and the point where all do.
  std::string_view text(digits, static_cast<std::size_t>(end - digits));
  while (text.back() == '0') text.remove_suffix(1);
  if (text.back() == '.') text.remove_suffix(1);
  if (text == "-0") text = "0";
  out += text;
}

}  // namespace orv::lowering
