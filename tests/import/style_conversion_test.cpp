/*
 * Drives one StyleConversion over a style that sets a colour and a font size, with no
 * declarations, and checks which reads it allows. While no guard is alive every read tried here
 * succeeds; while one is alive, a read of a property outside its list must end the process. Guards
 * end with their C++ scope, so the nested blocks fix the order: outer guard, inner guard, outer
 * again, none.
 */
#include "import/style_conversion.h"

#include <gtest/gtest.h>

#include <string>

#include "css/model/stylesheet.h"
#include "import/record_writer.h"

namespace orv::import {
namespace {

#ifndef NDEBUG
// A property a conversion reads but leaves out of its guard would go unconverted in a style
// that declares only it, so a debug build stops such a read.
TEST(StyleConversionDeathTest, AReadOutsideTheGuardStopsADebugBuild) {
  css::PropertyValues values;
  values.set(css::prop::kColor, "red");
  values.set(css::prop::kFontSize, "12pt");
  const css::ResolvedStyle style("p", values);
  const css::DeclarationRefs declarations;
  RecordWriter writer;
  writer.beginRecord(4);
  std::u16string wideText;
  StyleConversion conversion(writer, style, declarations, wideText);

  EXPECT_EQ(conversion.value(css::prop::kFontSize), "12pt") << "no guard, no check";
  {
    const auto guard = conversion.guard({css::prop::kColor, css::prop::kBackgroundColor});
    EXPECT_EQ(conversion.value(css::prop::kColor), "red");
    // The guard names this property but the style does not set it: the read is allowed and yields
    // kNotAKeyword.
    EXPECT_EQ(conversion.keyword(css::prop::kBackgroundColor), css::val::kNotAKeyword);
    EXPECT_TRUE(conversion.declarationsReading({css::prop::kColor}).empty());
    EXPECT_DEATH(conversion.value(css::prop::kFontSize), "guard leaves out");
    EXPECT_DEATH(conversion.declarationsReading({css::prop::kColor, css::prop::kWidth}), "guard leaves out");
    // Called without a property list, this has nothing for the guard to match, so it dies here,
    // yet returns an empty result once no guard is left.
    EXPECT_DEATH(conversion.declarations(), "guard leaves out");
    {
      const auto inner = conversion.guard({css::prop::kWidth});
      EXPECT_DEATH(conversion.value(css::prop::kColor), "guard leaves out") << "the innermost guard holds";
    }
    EXPECT_EQ(conversion.value(css::prop::kColor), "red") << "the outer guard holds again";
  }
  EXPECT_EQ(conversion.value(css::prop::kFontSize), "12pt") << "the guard has ended";
  EXPECT_TRUE(conversion.declarations().empty());
}
#endif

}  // namespace
}  // namespace orv::import
