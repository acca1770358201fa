// Golden tables of value lowering: a declaration's value in, the text the filter's reader gets
// out (or the declaration dropped).
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "fixed_random.h"
#include "lowering/syntax/parser.h"
#include "lowering/values/lower_value.h"
#include "parsed_text.h"

namespace orv::lowering {
namespace {

// Stands in for the lowered text when lowerValue() reports Drop, so a table row can expect a drop
// with the same string comparison as a lowered text.
constexpr std::string_view kDrop = "<drop>";

struct Golden {
  std::string_view property;
  std::string_view value;
  std::string_view lowered;  // the value itself where nothing lowers, kDrop where it drops
  // Points per rem. The default is 12, as the rows turning 1rem into 12pt show.
  double rootPt = kDefaultRootFontSizePt;
  // Points per em for this element. Left unset, an em in the tables counts as 12pt, so 2em gives
  // 24pt; set to 10, it gives 20pt.
  std::optional<double> ownPt = std::nullopt;
  // Replaces the currentColor keyword in the value. While it is empty the keyword has no colour to
  // become, and the declaration drops.
  std::string_view currentColor = {};
};

// Runs one row through lowerValue() and folds its three outcomes into one string: the original
// text when unchanged, kDrop when dropped, otherwise what was appended.
std::string lower(const Golden& golden) {
  const ParsedText parsed{std::string(golden.value)};
  LoweringContext context;
  context.rootFontSizePt = golden.rootPt;
  context.ownFontSizePt = golden.ownPt;
  // A name that is not a known property becomes kNoProperty instead of failing the row.
  context.property = css::PropertyIdOf(golden.property).value_or(css::kNoProperty);
  context.currentColor = golden.currentColor;
  // The output starts with text already in it, because lowerValue() must append and never
  // overwrite. On Unchanged and Drop the prefix has to come back exactly as it was, with no
  // half-written value behind it.
  std::string out = "kept:";
  switch (lowerValue(trimWhitespace(parsed.all()), context, out)) {
    case LowerStatus::Unchanged:
      EXPECT_EQ(out, "kept:") << golden.value;
      // The whole text is returned, not the trimmed range that was lowered, so callers can
      // recognise an unchanged value by comparing it with their input.
      return parsed.text;
    case LowerStatus::Drop:
      EXPECT_EQ(out, "kept:") << golden.value;
      return std::string(kDrop);
    case LowerStatus::Lowered:
      break;
  }
  // Cuts off the five characters of the prefix: "kept:3px" gives "3px".
  return out.substr(5);
}

// Each value lowers to its golden text, and that text lowers to itself: lowering is idempotent.
void expectGolden(const std::vector<Golden>& table) {
  for (const Golden& golden : table) {
    const std::string lowered = lower(golden);
    EXPECT_EQ(lowered, golden.lowered) << golden.property << ": " << golden.value;
    // A dropped value has no text to lower again, and for an unchanged one the second run would
    // repeat the first.
    if (lowered == kDrop || lowered == golden.value) continue;
    // Copying the row keeps its font sizes and current colour, so the second run differs in the
    // value alone. The new value is a view into lowered, which must outlive it.
    Golden again = golden;
    again.value = lowered;
    EXPECT_EQ(lower(again), lowered) << "lowering again " << golden.property << ": " << lowered;
  }
}

// An ex and a ch count as half an em: with an own size of 10pt, "2em 1ex 2ch" gives 20pt, 5pt and
// 10pt. Viewport units are hundredths of an A4 page, 595.276pt by 841.89pt, and vmin takes the
// shorter side. For font-size, line-height and width the em stays, and 2ex in font-size becomes
// 1em; rem turns into points even in font-size.
TEST(ValuesGolden, RelativeUnitsBecomePointsWhereTheFilterDoesNotStoreThem) {
  expectGolden({
      {"margin", "1rem", "12pt"},
      {"margin", "1.5rem 2em", "18pt 24pt"},
      {"margin", "1rem", "16pt", 16},
      {"margin", "2em 1ex 2ch", "20pt 5pt 10pt", 12, 10},
      {"padding", "-1rem 0 auto", "-12pt 0 auto"},
      {"text-indent", "1REM", "12pt"},
      {"border-top-width", "0.1em", "1.2pt"},
      {"border", "0.0625rem solid red", "0.75pt solid red"},
      {"font-size", "2em", "2em"},
      {"font-size", "2ex", "1em"},
      {"font-size", "1.5rem", "18pt"},
      {"line-height", "1.5em", "1.5em"},
      {"font", "italic 1rem/1.2 Arial", "italic 12pt/1.2 Arial"},
      {"width", "10vw", "59.5276pt"},
      {"height", "10vh", "84.189pt"},
      {"width", "10vmin", "59.5276pt"},
      {"height", "10vmax", "84.189pt"},
      {"width", "3em", "3em"},
      {"margin", "12px 1in 2cm 3mm", "12px 1in 2cm 3mm"},
      {"margin", "1q", "1q"},
      {"transition", "color 2s", "color 2s"},
      {"margin", "0", "0"},
  });
}

TEST(ValuesGolden, MathFoldsToOneValueOrDrops) {
  // Deeper than any sheet nests its math: the value does not reduce, and the stack stays small.
  const std::string deep = "calc(" + std::string(40, '(') + "1px" + std::string(40, ')') + ")";
  // The table holds views, so the built string needs a name that lives until expectGolden()
  // returns.
  const std::string_view kDeepMath = deep;
  // The same depth made of nested calc() calls instead of bare parentheses. Both would come to 1px
  // if folded, yet both have to drop.
  std::string calls;
  for (int i = 0; i < 40; ++i) calls += "calc(";
  calls += "1px" + std::string(40, ')');
  const std::string_view kNestedCalls = calls;
  // Operands sharing a unit keep it (1px + 2px is 3px); mixed lengths go to points, so 1in - 36pt
  // is 72 - 36 = 36pt. In clamp() the lower bound wins over the upper: clamp(4px, 1px, 3px) is
  // 4px. Percentages don't mix with lengths, and a result that overflows drops. A blank is written
  // after "calc(1px)x", since "1pxx" would read as one number with another unit.
  expectGolden({
      {"margin", "calc(1px + 2px)", "3px"},
      {"margin", "calc(1in - 36pt)", "36pt"},
      {"margin", "calc(2 * 3px) calc(10px / 4)", "6px 2.5px"},
      {"margin", "calc(1rem + 4px)", "15pt"},
      {"margin", "min(10px, 2em)", "7.5pt"},
      {"margin", "max(1px, 2px) clamp(1px, 5px, 3px) clamp(4px, 1px, 3px)", "2px 3px 4px"},
      {"margin", "calc((1px + 1px) * 2)", "4px"},
      {"margin", "calc(calc(1px) + MIN(2px, 3px))", "3px"},
      {"margin", "0 auto calc(1px + 1px)", "0 auto 2px"},
      {"width", "calc(100% / 3)", "33.3333%"},
      {"line-height", "calc(1.5)", "1.5"},
      {"font-size", "calc(1em * 2)", "2em"},
      {"margin", "calc(2px * pi)", "6.2832px"},
      {"width", "calc(50% - 10px)", kDrop},
      {"margin", "calc(1px + 1)", kDrop},
      {"margin", "calc(10px / 0)", kDrop},
      {"margin", "calc(1px * 2px)", kDrop},
      {"margin", "calc(1px -2px)", kDrop},
      {"margin", "calc(1px +)", kDrop},
      {"margin", "calc()", kDrop},
      {"margin", "calc(1px, 2px)", kDrop},
      {"margin", "clamp(1px, 2px)", kDrop},
      {"margin", "calc(1e308px * 10)", kDrop},
      {"font-size", "calc(1em + 1px)", kDrop},
      {"margin", kDeepMath, kDrop},
      {"margin", "calc(1px)x", "1px x"},
      {"margin", "calc(1px)\\31 x", "1px \\31 x"},
      {"margin", "calc([1px])", kDrop},
      {"margin", kNestedCalls, kDrop},
      {"margin", "min(2px, 1px, 3pt)", "0.75pt"},
      {"margin", "min(2px, 1px)", "1px"},
      {"margin", "max(1px, 2pt)", "2pt"},
      {"margin", "clamp(1pt, 2px, 3px) clamp(1px, 2px, 3pt)", "1.5pt 1.5pt"},
      {"margin", "1e308rem", kDrop},
  });
}

TEST(ValuesGolden, ColoursBecomeTheFormsTheReaderReads) {
  // Opaque colours come out as six hex digits, others as rgba() without blanks. Channels are
  // rounded: 12.5% of 255 is 31.875, so 32, or 0x20. Hex alpha is divided by 255, so 0x80 becomes
  // 0.502. Bare numbers for saturation and lightness pass in the blank-separated form of hsl() but
  // drop in the comma form.
  expectGolden({
      {"color", "hsl(0, 100%, 50%)", "#ff0000"},
      {"color", "hsl(120deg 100% 25% / 0.5)", "rgba(0,128,0,0.5)"},
      {"color", "hsla(240, 100%, 50%, 1)", "#0000ff"},
      {"color", "hsl(0.5turn 100% 50%)", "#00ffff"},
      {"color", "hsl(200grad 100% 50%)", "#00ffff"},
      {"color", "hsl(3.14159265rad 100% 50%)", "#00ffff"},
      {"color", "hsl(-120 100 50)", "#0000ff"},
      {"color", "hwb(0 0% 0%)", "#ff0000"},
      {"color", "hwb(90 50% 50%)", "#808080"},
      {"color", "hwb(120 20% 40%)", "#339933"},
      {"color", "rgb(255 0 0 / 50%)", "rgba(255,0,0,0.5)"},
      {"color", "rgb(12.5%, 0%, 0%)", "#200000"},
      {"color", "rgb(-5, 300, 0)", "#00ff00"},
      {"color", "rgba(0 0 255 / .5)", "rgba(0,0,255,0.5)"},
      {"color", "rgb(0, 0, 0, 0.25)", "rgba(0,0,0,0.25)"},
      {"color", "rgba(0, 0, 0)", "#000000"},
      {"color", "RGB(1, 2, 3)", "#010203"},
      {"color", "rgb(none 255 none)", "#00ff00"},
      {"color", "#f008", "rgba(255,0,0,0.5333)"},
      {"color", "#FF000080", "rgba(255,0,0,0.502)"},
      {"color", "#ff0000ff", "#ff0000"},
      {"color", "lab(54.29% 80.82 69.91)", "#ff0000"},
      {"color", "lab(0 0 0)", "#000000"},
      {"color", "lab(100% 0 0)", "#ffffff"},
      {"color", "lch(54.29 106.84 40.85deg)", "#ff0000"},
      {"color", "oklab(0.628 0.2249 0.1258)", "#ff0000"},
      {"color", "oklch(62.8% 0.2577 29.23)", "#ff0000"},
      {"color", "oklch(45.2% 0.313 264.05)", "#0000ff"},
      {"color", "oklch(100% 0 0 / 25%)", "rgba(255,255,255,0.25)"},
      {"color", "oklch(90% 0.4 150)", "#00ff00"},    // far outside sRGB: clipped
      {"color", "lab(50 1e300 -1e300)", "#000000"},  // infinities on the way, no number out of range
      {"background-color", "transparent", "rgba(0,0,0,0)"},
      {"border-color", "currentColor", "#123456", 12, std::nullopt, "#123456"},
      {"border-color", "CURRENTCOLOR", kDrop},
      {"border", "1px solid hsl(0 0% 0%)", "1px solid #000000"},
      {"background", "url(a.png) no-repeat #ff000080", "url(a.png) no-repeat rgba(255,0,0,0.502)"},
      {"color", "hsl(calc(60 * 2) 100% 50%)", "#00ff00"},
      {"color", "hsl(foo)", kDrop},
      {"color", "lab(1, 2, 3)", kDrop},
      {"color", "hsl(0, 100, 50)", kDrop},
      {"color", "rgb(1 2 3 4)", kDrop},
      {"color", "rgb(1%, 2, 3)", kDrop},
      {"color", "rgb(1, 2, 3, none)", kDrop},
      {"color", "rgb(1 2 3 / 0.5, 1)", kDrop},
      {"color", "rgb(1 2 3 /, 1)", kDrop},
      {"color", "rgb(1.5,, 2, 3)", kDrop},
      {"color", "rgb(, 1.5, 2, 3)", kDrop},
      {"color", "rgb(1 2 3 / / 1)", kDrop},
      {"color", "rgb(1, 2, 3 / 1)", kDrop},
      {"color", "rgb(1 2 3 / 0.5 1)", kDrop},
      {"color", "lch(50 10 10px)", kDrop},
      {"color", "r\\67 b(1, 2, 3)", "#010203"},
      {"color", "rgba(1, 2, 3, 50%)", "rgba(1,2,3,0.5)"},
      {"color", "#\\66 00", "#\\66 00"},
      // What the reader reads as CSS means it stays as written.
      {"color", "rgb(255 0 0)", "rgb(255 0 0)"},
      {"color", "rgb(255,0,0)", "rgb(255,0,0)"},
      {"color", "rgb(1, 2 3)", "rgb(1, 2 3)"},  // the reader takes blanks for commas
      {"color", "rgb(100%, 50%, 0%)", "rgb(100%, 50%, 0%)"},
      {"color", "rgba(0, 0, 255, 0.5)", "rgba(0, 0, 255, 0.5)"},
      {"color", "#abc", "#abc"},
      {"color", "red", "red"},
      {"color", "color(srgb 1 0 0)", "color(srgb 1 0 0)"},
      {"color", "#abcde", "#abcde"},
  });
}

TEST(ValuesGolden, LengthsInPointsForFontSizesAndMediaQueries) {
  struct Case {
    std::string_view value;
    std::optional<double> points;
    bool absolute;  // no em, ex or ch in it
    double rootPt = kDefaultRootFontSizePt;
    std::optional<double> ownPt = std::nullopt;
  };
  // Here nothing is rounded to four decimals, unlike in lowered text. In "calc(1em + 4px)" the em
  // gives 12 and the pixels 3, so 15 points, but the em makes it not absolute.
  const Case cases[] = {
      {"16px", 12, true},
      {" 1rem ", 14, true, 14},
      {"2em", 20, false, 12, 10},
      {"2em", 24, false},
      {"4ex", 24, false},
      {"calc(1em + 4px)", 15, false},
      {"calc(1rem + 4px)", 15, true},
      {"10vw", 59.527559055118111, true},
      {"50%", std::nullopt, true},
      {"2", std::nullopt, true},
      {"1px 2px", std::nullopt, true},
      {"medium", std::nullopt, true},
      {"calc(1px + 1%)", std::nullopt, true},
  };
  for (const Case& c : cases) {
    const ParsedText parsed{std::string(c.value)};
    LoweringContext context;
    context.rootFontSizePt = c.rootPt;
    context.ownFontSizePt = c.ownPt;
    context.property = css::prop::kFontSize;  // em still counts in points here
    // The range is passed untrimmed, so " 1rem " also checks that blanks around the length are
    // accepted.
    const std::optional<double> points = lengthInPoints(parsed.all(), context);
    // Ends the test on a mismatch, so the expected value is not dereferenced below when it is
    // absent.
    ASSERT_EQ(points.has_value(), c.points.has_value()) << c.value;
    if (points) {
      EXPECT_DOUBLE_EQ(*points, *c.points) << c.value;
    }
    const std::optional<double> absolute = absoluteLengthInPoints(parsed.all(), context);
    // Where the value is absolute, both functions must give exactly the same double. Rows that are
    // no length expect nothing from either, whatever their flag says.
    EXPECT_EQ(absolute, c.absolute ? points : std::nullopt) << c.value;
  }
}

TEST(ValuesGolden, NumbersAreWrittenAsTheReaderReadsThem) {
  const std::pair<double, std::string_view> cases[] = {
      {12, "12"},
      {-0.00001, "0"},
      {0.1 + 0.2, "0.3"},
      {1e20, "100000000000000000000"},
      {-2.5, "-2.5"},
      {1.23456, "1.2346"},
      // Halves of the last place, and numbers past 1e5, are rounded from their exact digits.
      {-0.0000499999999, "0"},
      {0.00015, "0.0001"},
      {123456.78901, "123456.789"},
      {-100000, "-100000"},
  };
  for (const auto& [number, text] : cases) {
    std::string out;
    appendNumber(number, out);
    EXPECT_EQ(out, text) << number;
  }
}

TEST(ValuesGolden, NumbersAreRoundedAsTheirExactValue) {
  // Correctly rounded to four decimals, ties of exact binary values to even, as std::to_chars
  // rounds them; numbers that sit on a half and ones from a fixed seed across the magnitudes.
  const auto expected = [](double number) {
    // The longest double in fixed notation has 309 digits before the point; sign, point and four
    // decimals still fit.
    char digits[400];
    const auto result = std::to_chars(digits, digits + sizeof digits, number, std::chars_format::fixed, 4);
    // to_chars() writes no terminating zero, so the end comes from result.ptr. With four decimals
    // there is always a point, which stops the stripping of zeros: "100000.0000" becomes "100000."
    // and not "1".
    std::string text(digits, result.ptr);
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    // A small negative number rounds to "-0.0000", which is stripped to "-0"; the sign goes too.
    return text == "-0" ? std::string("0") : text;
  };
  // 0.03125 is exact in binary and lies right between 0.0312 and 0.0313, so the even digit wins.
  // 99999.99995 sits where rounding can carry into a sixth digit.
  std::vector<double> numbers = {0.03125, -0.03125, 1.00005, 0.99995, 2.5e-5, 7.5e-5, -7.5e-5, 99999.99995, 1e5, -1e5};
  FixedRandom random(18);
  for (int i = 0; i < 20000; ++i) {
    // Powers of ten from 1e-6 to 1e5, so some numbers vanish in four decimals and others reach the
    // range past which rounding works from exact digits.
    const double magnitude = std::pow(10.0, static_cast<double>(random(12)) - 6.0);
    const double number = (static_cast<double>(random(2000001)) - 1e6) / 1e6 * magnitude;
    numbers.push_back(number);
    numbers.push_back(std::round(number * 10000) / 10000 + 0.00005);  // on a half, or nearly
  }
  for (const double number : numbers) {
    std::string out;
    appendNumber(number, out);
    ASSERT_EQ(out, expected(number)) << number;
  }
}

TEST(ValuesGolden, RandomValuesLowerToTextsThatLowerToThemselves) {
  // Values put together from pieces of the forms lowering knows, from a fixed seed.
  constexpr std::string_view kPieces[] = {
      "calc(", "min(",  "clamp(", "rgb(", "hsl(",        "oklch(",       "lab(",   "hwb(",   "(",   ")",   ",",    " ",
      "/",     "+",     "-",      "*",    "1rem",        "2em",          "3ex",    "1px",    "50%", "0.5", "10vw", "2",
      "none",  "#f008", "#abc",   "red",  "transparent", "currentColor", "120deg", "url(x)", "e",   "pi",  "!"};
  FixedRandom random(2027);
  const std::string_view properties[] = {"margin", "font-size", "color", "border", "width"};
  for (int round = 0; round < 4000; ++round) {
    std::string value;
    const std::uint32_t pieces = 1 + random(12);
    // Pieces are joined with nothing between them, so tokens also merge: "1rem" and "2em" make
    // "1rem2em". Brackets may stay open or close too often.
    for (std::uint32_t i = 0; i < pieces; ++i) value += kPieces[random(std::size(kPieces))];
    // No golden text is known for a random value, so that field stays empty; the test only asks
    // that lowering settles after one pass.
    Golden golden{properties[random(std::size(properties))], value, {}};
    // Both settings are drawn, so currentColor is met with a colour to become and without one.
    golden.currentColor = random(2) == 0 ? "#010203" : "";
    const std::string lowered = lower(golden);
    // Such rounds still count: lower() has already checked that the output was left untouched.
    if (lowered == kDrop || lowered == value) continue;
    Golden again = golden;
    again.value = lowered;
    ASSERT_EQ(lower(again), lowered) << golden.property << ": " << value;
  }
}

}  // namespace
}  // namespace orv::lowering
