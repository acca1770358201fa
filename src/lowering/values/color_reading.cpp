/*
 * Reads a CSS colour into channels and an alpha from 0 to 1, and writes such a colour back as
 * text. readColor sorts a value into function, hash or name. For a function, splitArguments first
 * checks the separators and collects the arguments, component then reads each with the kinds its
 * place allows, and a from... helper converts other colour spaces to sRGB. Failure at any step
 * returns an empty optional, so no half-read colour gets out. appendColor is the way back, and
 * readsAsWritten answers from the spelling alone, without reading a colour.
 */
#include "lowering/values/color_reading.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "css/model/ascii.h"
#include "css/values/color_names.h"
#include "lowering/values/lower_value.h"
#include "lowering/values/quantity.h"

namespace orv::lowering {

namespace {

bool is(std::string_view text, std::string_view lowerCase) { return css::equalsIgnoringAsciiCase(text, lowerCase); }

// The kind is checked first because other components carry a token too: readFunction takes a
// function's name from it.
bool isPreserved(const ComponentValue& value, TokenType type) {
  return value.kind == ComponentKind::Preserved && value.token.type == type;
}

// NaN (which the conversions of far-out Lab values can reach) clamps to 0 too.
double clamp01(double x) { return x > 0 ? std::min(x, 1.0) : 0.0; }

// The arguments of a colour function: up to three channels and an alpha, written with commas
// (the legacy form) or with blanks and a "/" before the alpha.
struct ColorArguments {
  // Points at the function's own children, so it must not outlive them. Entries from count on are
  // null; after splitArguments succeeds the first three are set.
  std::array<const ComponentValue*, 4> values{};
  int count = 0;  // channels and alpha
  bool legacy = false;
  bool hasAlpha = false;
};

std::optional<ColorArguments> splitArguments(const ComponentValue& function) {
  ColorArguments arguments;
  int commas = 0;
  bool slash = false;
  bool separatorPending = false;  // a comma or slash read, its value not yet
  for (const ComponentValue& value : childrenOf(function)) {
    if (isPreserved(value, TokenType::Whitespace)) continue;
    // "1,,2" fails at the second comma, with one value and one comma counted. "1 2, 3" fails at
    // its comma, with two values and none.
    if (isPreserved(value, TokenType::Comma)) {
      // Each comma follows a value of its own (so none comes after the "/", nor two in a row).
      if (arguments.count != commas + 1) return std::nullopt;
      ++commas;
      separatorPending = true;
      continue;
    }
    if (isPreserved(value, TokenType::Delim) && value.token.value == "/") {
      // One slash, after exactly three values, and not in the comma form. A comma after it fails
      // the test above, as three or more values then stand against no comma.
      if (slash || commas > 0 || arguments.count != 3) return std::nullopt;
      slash = true;
      separatorPending = true;
      continue;
    }
    // Also keeps the index below within the four entries.
    if (arguments.count == 4) return std::nullopt;
    // "1, 2 3": the forms mixed. (A second value after the "/" is a fifth one, refused above.)
    if (commas > 0 && !separatorPending) return std::nullopt;
    arguments.values[static_cast<std::size_t>(arguments.count++)] = &value;
    separatorPending = false;
  }
  // Refuses a comma or slash with nothing after it, as in "1, 2, 3," or "1 2 3 /".
  if (separatorPending) return std::nullopt;
  // In the legacy form the values are then one more than the commas.
  arguments.legacy = commas > 0;
  // Four values divided by blanks alone, "1 2 3 4", are no colour: the alpha needs its slash.
  if (!arguments.legacy && arguments.count == 4 && !slash) return std::nullopt;
  if (arguments.count < 3) return std::nullopt;
  arguments.hasAlpha = arguments.count == 4;
  return arguments;
}

// One component read as one of the kinds allowed; "none" (in the modern form, where every
// component takes a number) reads as the number zero.
struct Component {
  double value = 0;
  QuantityKind kind = QuantityKind::Number;
};

// A set of kinds, one bit each.
using Kinds = unsigned;
// Lets one argument name several accepted kinds: kNumber | kAngle for a hue takes both and turns a
// percentage away.
constexpr Kinds kindBit(QuantityKind kind) { return 1u << static_cast<unsigned>(kind); }
constexpr Kinds kNumber = kindBit(QuantityKind::Number);
constexpr Kinds kPercent = kindBit(QuantityKind::Percent);
constexpr Kinds kAngle = kindBit(QuantityKind::Angle);

// Expects a non-null value. A quantity of a kind outside kinds fails just like one that does not
// read, so callers test for one result.
std::optional<Component> component(const ComponentValue* value, bool legacy, Kinds kinds,
                                   const LoweringContext& context) {
  if (isPreserved(*value, TokenType::Ident) && is(value->token.value, "none")) {
    if (legacy) return std::nullopt;
    return Component{0, QuantityKind::Number};
  }
  const std::optional<Quantity> quantity = readQuantity(*value, context);
  if (!quantity || (kindBit(quantity->kind) & kinds) == 0) return std::nullopt;
  return Component{quantity->value, quantity->kind};
}

// A number as it is, a percentage of the full scale.
double scaled(const Component& c, double full) {
  // With full = 255, 50% gives 127.5 while the number 50 stays 50.
  return c.kind == QuantityKind::Percent ? c.value / 100 * full : c.value;
}

std::optional<double> alphaOf(const ColorArguments& arguments, const LoweringContext& context) {
  // A missing alpha means opaque. A written one that does not read makes the whole colour fail.
  // 0.5 and 50% give the same, and values outside 0 to 1 are clamped.
  if (!arguments.hasAlpha) return 1.0;
  const auto alpha = component(arguments.values[3], arguments.legacy, kNumber | kPercent, context);
  if (!alpha) return std::nullopt;
  return clamp01(scaled(*alpha, 1.0));
}

double gammaEncode(double linear) {
  // std::pow gives NaN for a negative base with a fractional exponent, so the curve works on the
  // magnitude and the sign is put back after. A linear 0.5 encodes to about 0.735.
  const double magnitude = std::fabs(linear);
  const double encoded = magnitude > 0.0031308 ? 1.055 * std::pow(magnitude, 1 / 2.4) - 0.055 : 12.92 * magnitude;
  return std::copysign(encoded, linear);
}

Rgba fromLinear(double r, double g, double b, double alpha) {
  // Colours outside sRGB are clipped here, each channel by itself, after the encoding.
  return {clamp01(gammaEncode(r)), clamp01(gammaEncode(g)), clamp01(gammaEncode(b)), alpha};
}

Rgba fromHsl(double hue, double saturation, double lightness, double alpha) {
  // fmod keeps the sign of its first argument, so -120 stays -120 and the next line makes it 240.
  hue = std::fmod(hue, 360.0);
  if (hue < 0) hue += 360;
  const double s = std::clamp(saturation, 0.0, 100.0) / 100;
  const double l = std::clamp(lightness, 0.0, 100.0) / 100;
  // The channels lie between l - a and l + a, and the offsets 0, 8 and 4 below select red, green
  // and blue. For hue 120, saturation 100 and lightness 50, a is 0.5 and k is 4, 0 and 8, which
  // gives 0, 1, 0: pure green.
  const double a = s * std::min(l, 1 - l);
  const auto channel = [&](double n) {
    const double k = std::fmod(n + hue / 30, 12.0);
    return l - a * std::max(-1.0, std::min({k - 3, 9 - k, 1.0}));
  };
  return {clamp01(channel(0)), clamp01(channel(8)), clamp01(channel(4)), alpha};
}

Rgba fromLab(double lightness, double a, double b, double alpha) {
  // The product of the two constants is 8, the lightness where the straight part meets the cube;
  // at 8 both give about 0.00886. The tests on f0 and f2 use the same limit after cubing.
  constexpr double kKappa = 24389.0 / 27;
  constexpr double kEpsilon = 216.0 / 24389;
  const double f1 = (lightness + 16) / 116;
  const double f0 = a / 500 + f1;
  const double f2 = f1 - b / 200;
  const auto cube = [](double x) { return x * x * x; };
  const double x = cube(f0) > kEpsilon ? cube(f0) : (116 * f0 - 16) / kKappa;
  const double y = lightness > kKappa * kEpsilon ? cube(f1) : lightness / kKappa;
  const double z = cube(f2) > kEpsilon ? cube(f2) : (116 * f2 - 16) / kKappa;
  // XYZ relative to the D50 white, adapted to D65 (Bradford), then to linear sRGB.
  const double xD50 = x * 0.3457 / 0.3585;
  const double yD50 = y;
  const double zD50 = z * (1.0 - 0.3457 - 0.3585) / 0.3585;
  const double xD65 = 0.955473421488075 * xD50 - 0.02309845494876471 * yD50 + 0.06325924320057072 * zD50;
  const double yD65 = -0.0283697093338637 * xD50 + 1.0099953980813041 * yD50 + 0.021041441191917323 * zD50;
  const double zD65 = 0.012314014864481998 * xD50 - 0.020507649298898964 * yD50 + 1.330365926242124 * zD50;
  return fromLinear(3.2409699419045226 * xD65 - 1.537383177570094 * yD65 - 0.4986107602930034 * zD65,
                    -0.9692436362808796 * xD65 + 1.8759675015077202 * yD65 + 0.04155505740717559 * zD65,
                    0.05563007969699366 * xD65 - 0.20397695888897652 * yD65 + 1.0569715142428786 * zD65, alpha);
}

Rgba fromOklab(double lightness, double a, double b, double alpha) {
  // With a and b zero, l, m and s all equal the lightness. Each row of factors below adds up to 1,
  // so a grey of lightness 0.5 gives a linear 0.125 in all three channels.
  const double l = lightness + 0.3963377774 * a + 0.2158037573 * b;
  const double m = lightness - 0.1055613458 * a - 0.0638541728 * b;
  const double s = lightness - 0.0894841775 * a - 1.2914855480 * b;
  const double l3 = l * l * l;
  const double m3 = m * m * m;
  const double s3 = s * s * s;
  return fromLinear(4.0767416621 * l3 - 3.3077115913 * m3 + 0.2309699292 * s3,
                    -1.2684380046 * l3 + 2.6097574011 * m3 - 0.3413193965 * s3,
                    -0.0041960863 * l3 - 0.7034186147 * m3 + 1.7076147010 * s3, alpha);
}

constexpr double kDegreesToRadians = 3.14159265358979323846 / 180;

std::optional<Rgba> readFunction(const ComponentValue& function, const LoweringContext& context) {
  const std::string_view name = function.token.value;
  // Separators and alpha are checked before the name, so a function that is no colour may fail at
  // any of these steps; the result is the same.
  const std::optional<ColorArguments> split = splitArguments(function);
  if (!split) return std::nullopt;
  const ColorArguments& arguments = *split;
  const std::optional<double> alpha = alphaOf(arguments, context);
  if (!alpha) return std::nullopt;
  const bool legacy = arguments.legacy;
  const auto read = [&](int index, Kinds kinds) {
    return component(arguments.values[static_cast<std::size_t>(index)], legacy, kinds, context);
  };
  // Both names take the same arguments, with or without an alpha. The name is compared without
  // regard to case.
  if (is(name, "rgb") || is(name, "rgba")) {
    std::array<double, 3> channels{};
    std::optional<QuantityKind> legacyKind;
    for (int i = 0; i < 3; ++i) {
      const auto c = read(i, kNumber | kPercent);
      // The legacy form takes numbers or percentages, not both.
      if (!c || (legacy && legacyKind && *legacyKind != c->kind)) return std::nullopt;
      // Compared with the next channel in the legacy form: "rgb(10%, 20, 30)" fails at 20. The
      // modern form may mix the two.
      legacyKind = c->kind;
      channels[static_cast<std::size_t>(i)] = clamp01(scaled(*c, 255.0) / 255);
    }
    return Rgba{channels[0], channels[1], channels[2], *alpha};
  }
  const bool hsl = is(name, "hsl") || is(name, "hsla");
  // Of the functions still to come, hsl() and hsla() alone have a comma form, so hwb(1, 2%, 3%)
  // stops here.
  if (legacy && !hsl) return std::nullopt;
  if (hsl || is(name, "hwb")) {
    // A bare number and an angle's value are both used as degrees.
    const auto hue = read(0, kNumber | kAngle);
    // The legacy hsl() takes percentages only.
    const Kinds parts = legacy ? kPercent : kPercent | kNumber;
    // The value is used without scaled(), since fromHsl and the hwb() code count from 0 to 100: in
    // the modern form 50 and 50% mean the same.
    const auto second = read(1, parts);
    const auto third = read(2, parts);
    if (!hue || !second || !third) return std::nullopt;
    if (hsl) return fromHsl(hue->value, second->value, third->value, *alpha);
    const double white = std::clamp(second->value, 0.0, 100.0) / 100;
    const double black = std::clamp(third->value, 0.0, 100.0) / 100;
    // White and black that fill the whole leave no room for the hue and are brought down in
    // proportion: 60% and 60% give 0.6 / 1.2, a grey of 0.5. Without this the factor 1 - white -
    // black below could be negative.
    if (white + black >= 1) {
      const double gray = white / (white + black);
      return Rgba{gray, gray, gray, *alpha};
    }
    Rgba pure = fromHsl(hue->value, 100, 50, *alpha);
    // Maps a channel of 0 to white and one of 1 to 1 - black. With 20% white and 30% black these
    // are 0.2 and 0.7.
    for (double* channel : {&pure.red, &pure.green, &pure.blue}) *channel = *channel * (1 - white - black) + white;
    return pure;
  }
  const bool lab = is(name, "lab");
  const bool oklab = is(name, "oklab");
  const bool lch = is(name, "lch");
  const bool oklch = is(name, "oklch");
  // Any other function name ends here.
  if (!lab && !oklab && !lch && !oklch) return std::nullopt;
  const bool ok = oklab || oklch;
  const auto lightness = read(0, kNumber | kPercent);
  if (!lightness) return std::nullopt;
  // Lightness runs from 0 to 1 for the ok pair and from 0 to 100 for the others, so 50% is 0.5 or
  // 50. Each conversion expects its own scale.
  const double l =
      ok ? std::clamp(scaled(*lightness, 1.0), 0.0, 1.0) : std::clamp(scaled(*lightness, 100.0), 0.0, 100.0);
  double a = 0;
  double b = 0;
  if (lab || oklab) {
    const auto first = read(1, kNumber | kPercent);
    const auto second = read(2, kNumber | kPercent);
    if (!first || !second) return std::nullopt;
    // 100% stands for 0.4 or 125, and -100% for the negative of it. Neither axis is clamped here;
    // fromLinear clips the final channels.
    a = scaled(*first, ok ? 0.4 : 125.0);
    b = scaled(*second, ok ? 0.4 : 125.0);
  } else {
    const auto chroma = read(1, kNumber | kPercent);
    const auto hue = read(2, kNumber | kAngle);
    if (!chroma || !hue) return std::nullopt;
    // A negative chroma counts as zero, or it would turn the colour to the opposite hue. Here 100%
    // stands for 0.4 or 150.
    const double c = std::max(0.0, scaled(*chroma, ok ? 0.4 : 150.0));
    // From polar to the a and b axes: a hue of 90 puts the whole chroma on b, up to rounding.
    a = c * std::cos(hue->value * kDegreesToRadians);
    b = c * std::sin(hue->value * kDegreesToRadians);
  }
  return ok ? fromOklab(l, a, b, *alpha) : fromLab(l, a, b, *alpha);
}

// Relies on readHash having checked that every character is a hex digit.
int hexDigit(char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; }

std::optional<Rgba> readHash(std::string_view digits) {
  if (!std::all_of(digits.begin(), digits.end(), css::isAsciiHexDigit)) return std::nullopt;
  // The alpha starts at 255 so that the forms without one, of three or six digits, are opaque.
  std::array<int, 4> channels = {0, 0, 0, 255};
  if (digits.size() == 3 || digits.size() == 4) {
    // Times 17 doubles a hex digit: 8 becomes 0x88 = 136, and f becomes 255.
    for (std::size_t i = 0; i < digits.size(); ++i) channels[i] = hexDigit(digits[i]) * 17;
  } else if (digits.size() == 6 || digits.size() == 8) {
    for (std::size_t i = 0; i < digits.size() / 2; ++i)
      channels[i] = hexDigit(digits[2 * i]) * 16 + hexDigit(digits[2 * i + 1]);
  } else {
    return std::nullopt;
  }
  return Rgba{channels[0] / 255.0, channels[1] / 255.0, channels[2] / 255.0, channels[3] / 255.0};
}

bool isPlainDigits(std::string_view text) {
  // untestable: never empty: the numbers and percentages asked about have digits
  return !text.empty() && std::all_of(text.begin(), text.end(), css::isAsciiDigit);
}

// Rounds to the nearest byte with halves going up: 0.5 gives 127.5 + 0.5, so 128. The clamp keeps
// the result from 0 to 255, which the hex digits of appendColor rely on.
int channelByte(double channel) { return static_cast<int>(std::floor(clamp01(channel) * 255 + 0.5)); }

}  // namespace

bool isCurrentColor(const ComponentValue& value) {
  // The decoded name is compared, so letter case and escapes make no difference.
  return isPreserved(value, TokenType::Ident) && is(value.token.value, "currentcolor");
}

std::optional<Rgba> readColor(const ComponentValue& value, const LoweringContext& context) {
  if (value.kind == ComponentKind::Function) return readFunction(value, context);
  // isIdHash is not asked, because a colour may start with a digit, as "#123" does.
  if (isPreserved(value, TokenType::Hash)) return readHash(value.token.value);
  if (!isPreserved(value, TokenType::Ident)) return std::nullopt;
  if (is(value.token.value, "transparent")) return Rgba{0, 0, 0, 0};
  const std::int32_t named = css::findColorName(value.token.value);
  if (named == css::kNoColor) return std::nullopt;
  // The packed number holds red in its lowest byte, then green, then blue: 0x00A5FF is red 255,
  // green 165, blue 0. The shift binds tighter than the "&".
  return Rgba{(named & 0xFF) / 255.0, (named >> 8 & 0xFF) / 255.0, (named >> 16 & 0xFF) / 255.0, 1};
}

// Accepts a narrow set of spellings: a hash of three or six hex digits, rgb( with three components
// and rgba( with four, in lower case and with no escape in the name.
bool readsAsWritten(const ComponentValue& value) {
  if (isPreserved(value, TokenType::Hash)) {
    const std::string_view digits = value.token.value;
    // The source is the "#" and the digits as written, so any escape makes it longer than the
    // decoded digits plus one.
    return value.token.source.size() == digits.size() + 1 && (digits.size() == 3 || digits.size() == 6) &&
           std::all_of(digits.begin(), digits.end(), css::isAsciiHexDigit);
  }
  if (value.kind != ComponentKind::Function) return false;
  const std::string_view name = value.token.value;
  // Compared with case, unlike in readFunction; the size test refuses a name written with escapes.
  if ((name != "rgb" && name != "rgba") || value.token.source.size() != name.size() + 1) return false;
  std::array<const Token*, 4> components{};
  std::size_t count = 0;
  for (const ComponentValue& argument : childrenOf(value)) {
    if (isPreserved(argument, TokenType::Whitespace) || isPreserved(argument, TokenType::Comma)) continue;
    // A nested function or block is refused, and so is a fifth component. A "/" takes up a place
    // like any other token, so "rgba(1 2 3 / 1)" returns false.
    if (argument.kind != ComponentKind::Preserved || count == components.size()) return false;
    components[count++] = &argument.token;
  }
  if (count != (name == "rgb" ? 3u : 4u)) return false;
  for (std::size_t i = 0; i < 3; ++i) {
    const Token& channel = *components[i];
    // The three channels share one type, number or percentage, and are bare digits: a sign, point
    // or exponent such as "+1" or "1.5" returns false.
    if (channel.type != components[0]->type || !isPlainDigits(channel.value)) return false;
    if (channel.type != TokenType::Number && channel.type != TokenType::Percentage) return false;
  }
  // The alpha of rgba() has to be a number, but it may have a point, so 0.5 passes where 50% does
  // not.
  return count == 3 || components[3]->type == TokenType::Number;
}

// Appends hex for an opaque colour and rgba() for the rest. The alpha is judged to four decimals:
// 0.99996 rounds to 10000 and counts as opaque, 0.9999 gives 9999 and keeps its alpha.
void appendColor(const Rgba& color, std::string& out) {
  const int red = channelByte(color.red);
  const int green = channelByte(color.green);
  const int blue = channelByte(color.blue);
  // An alpha that prints as 1 is opaque.
  if (std::round(clamp01(color.alpha) * 10000) >= 10000) {
    constexpr char kHex[] = "0123456789abcdef";
    out += '#';
    for (const int channel : {red, green, blue}) {
      // High half first: 165 is 10 * 16 + 5 and comes out as "a5". A small value keeps its leading
      // zero, so there are six digits in all.
      out += kHex[channel >> 4];
      out += kHex[channel & 15];
    }
    return;
  }
  // No blanks inside: the reader cuts the words of a shorthand (border, background) at blanks.
  out += "rgba(";
  for (const int channel : {red, green, blue}) {
    out += std::to_string(channel);
    out += ',';
  }
  appendNumber(clamp01(color.alpha), out);
  out += ')';
}

}  // namespace orv::lowering
