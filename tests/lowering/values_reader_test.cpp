// Lowered values as the filter's own reader takes them: a colour written into a shorthand
// survives the reader's cutting of the shorthand into words, and reads as the colour meant.
#include <gtest/gtest.h>

#include <string>

#include "css/reader/shorthand_expansion.h"
#include "css/values/color.h"
#include "lowering/values/lower_value.h"
#include "parsed_text.h"

namespace orv::lowering {
namespace {

TEST(ValuesReader, LoweredColoursReadAsTheirColoursInShorthandsToo) {
  struct Case {
    std::string_view property;
    std::string_view value;
    css::PropertyId colorProperty;
    std::int32_t color;  // red in the low byte
    std::string_view alpha;
  };
  const Case cases[] = {
      {"border", "1px solid hsl(240 100% 50% / 0.5)", css::prop::kBorderTopColor, 0xFF0000, "0.5"},
      {"border-left", "thin dashed #0000ff80", css::prop::kBorderLeftColor, 0xFF0000, "0.502"},
      {"background", "transparent url(x.png)", css::prop::kBackgroundColor, 0, "0"},
      {"color", "oklch(62.8% 0.2577 29.23)", css::prop::kColor, 0x0000FF, ""},
      {"color", "rgb(0 128 0 / 25%)", css::prop::kColor, 0x008000, "0.25"},
  };
  for (const Case& c : cases) {
    const ParsedText parsed{std::string(c.value)};
    LoweringContext context;
    context.property = css::PropertyIdOf(c.property).value_or(css::kNoProperty);
    std::string lowered;
    ASSERT_EQ(lowerValue(trimWhitespace(parsed.all()), context, lowered), LowerStatus::Lowered) << c.value;
    css::Arena arena;
    css::DeclarationList declarations(arena);
    css::ExpandDeclaration(declarations, context.property, lowered);
    bool found = false;
    for (const css::Declaration& declaration : declarations.items()) {
      if (declaration.propertyId() != c.colorProperty) continue;
      const css::ColorWithAlpha color = css::ParseColor(declaration.value());
      EXPECT_EQ(color.color, c.color) << lowered;
      EXPECT_EQ(color.alpha, c.alpha) << lowered;
      found = true;
    }
    EXPECT_TRUE(found) << c.property << ": " << lowered;
  }
}

}  // namespace
}  // namespace orv::lowering
