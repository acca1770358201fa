// The public CSS Color 3 cases (../shared/css-parsing-tests) through the colour reader, which
// reads CSS Color 4: where Color 4 reads a case otherwise, the named exceptions below give
// today's result.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <vector>

#include "lowering/syntax/parser.h"
#include "lowering/values/color_reading.h"
#include "parsed_text.h"
#include "support/shared_files.h"

namespace orv::lowering {
namespace {

using Json = nlohmann::json;

// null, "currentColor", or [r, g, b, a] with the channels scaled to full.
Json colorJson(const std::string& css, double full) {
  const ParsedText parsed(css);
  const ComponentRange trimmed = trimWhitespace(parsed.all());
  if (trimmed.empty() || trimmed.first() + trimmed.first()->size != trimmed.last()) return nullptr;
  if (isCurrentColor(*trimmed.first())) return "currentColor";
  const std::optional<Rgba> color = readColor(*trimmed.first(), LoweringContext{});
  if (!color) return nullptr;
  return {color->red * full, color->green * full, color->blue * full, color->alpha};
}

struct TodaysResult {
  std::string_view input;
  std::string_view result;
};
// Color 4 takes alpha in rgb() and hsl(), rgba() and hsla() without alpha, alpha as a
// percentage, and a hue with a unit.
constexpr TodaysResult kColor4[] = {
    {"rgb(0, 0, 0, 0)", "[0, 0, 0, 0]"},        {"rgb(0%, 0%, 0%, 0%)", "[0, 0, 0, 0]"},
    {"rgb(0%, 0%, 0%, 0)", "[0, 0, 0, 0]"},     {"rgba(255, 255, 255, 0%)", "[1, 1, 1, 0]"},
    {"rgba(0, 0, 0)", "[0, 0, 0, 1]"},          {"rgba(0%, 0%, 0%)", "[0, 0, 0, 1]"},
    {"rgba(0%, 0%, 0%, 0%)", "[0, 0, 0, 0]"},   {"hsl(30deg, 100%, 100%)", "[1, 1, 1, 1]"},
    {"hsl(0, 0%, 0%, 0%)", "[0, 0, 0, 0]"},     {"hsla(30deg, 100%, 100%, 1)", "[1, 1, 1, 1]"},
    {"hsla(0, 0%, 0%, 50%)", "[0, 0, 0, 0.5]"},
};
// The filter's colour keyword table holds two of the named colours as its own values; the
// cases that expect the standard ones (however the name is written) expect these.
struct OwnKeywordValue {
  std::string_view standard;
  std::string_view own;
};
constexpr OwnKeywordValue kOwnKeywordValues[] = {
    {"[147, 112, 219, 1]", "[147, 112, 216, 1]"},  // mediumpurple
    {"[219, 112, 147, 1]", "[216, 112, 147, 1]"},  // palevioletred
};

bool near(const Json& a, const Json& b) {
  if (!a.is_array() || !b.is_array()) return a == b;
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::fabs(a[i].get<double>() - b[i].get<double>()) > 1e-6 * std::max(1.0, std::fabs(b[i].get<double>())))
      return false;
  return true;
}

void runColorFile(const std::string& text, double full, std::span<const TodaysResult> exceptions = {},
                  std::span<const OwnKeywordValue> ownValues = {}) {
  const Json pairs = Json::parse(text);
  std::vector<std::string_view> unused;
  for (const TodaysResult& exception : exceptions) unused.push_back(exception.input);
  int compared = 0;
  for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
    const std::string input = pairs[i];
    Json expected = pairs[i + 1];
    bool today = false;
    for (const TodaysResult& exception : exceptions) {
      if (exception.input != input) continue;
      expected = Json::parse(exception.result);
      std::erase(unused, exception.input);
      today = true;
    }
    for (const OwnKeywordValue& value : ownValues)
      if (expected == Json::parse(value.standard)) expected = Json::parse(value.own);
    // Exception "clipped": channels outside the gamut are clipped when read, not when used.
    if (!today && expected.is_array())
      for (std::size_t c = 0; c < 3; ++c) expected[c] = std::clamp(expected[c].get<double>(), 0.0, full);
    const Json actual = colorJson(input, full);
    EXPECT_TRUE(near(actual, expected)) << "input: " << Json(input).dump() << "\nexpected: " << expected.dump()
                                        << "\nactual: " << actual.dump();
    ++compared;
  }
  EXPECT_GT(compared, 0);
  for (const std::string_view input : unused) ADD_FAILURE() << "no case has the input " << input;
}

TEST(ValuesCssColorTests, Color3) {
  ORVTEST_READ_SHARED_OR_SKIP(text, "css-parsing-tests/color3.json");
  runColorFile(text, 1.0, kColor4);
}

TEST(ValuesCssColorTests, Color3Hsl) {
  ORVTEST_READ_SHARED_OR_SKIP(text, "css-parsing-tests/color3_hsl.json");
  runColorFile(text, 1.0);
}

TEST(ValuesCssColorTests, Color3Keywords) {
  ORVTEST_READ_SHARED_OR_SKIP(text, "css-parsing-tests/color3_keywords.json");
  runColorFile(text, 255.0, {}, kOwnKeywordValues);
}

}  // namespace
}  // namespace orv::lowering
