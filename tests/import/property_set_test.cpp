#include "import/property_set.h"

#include <gtest/gtest.h>

#include "css/model/vocabulary.h"

namespace orv::import {
namespace {

// Sets meet where they share a property, in either word; an id outside the vocabulary is no
// member of any set.
TEST(PropertySet, MeetsOnSharedPropertiesOnly) {
  const PropertySet first{css::prop::kColor};
  const PropertySet last{static_cast<css::PropertyId>(css::prop::kCount - 1)};
  EXPECT_TRUE(first.intersects(PropertySet{css::prop::kColor, css::prop::kFontSize}));
  EXPECT_TRUE(last.intersects(last));
  EXPECT_FALSE(first.intersects(last));
  PropertySet outside;
  outside.add(-1);
  outside.add(css::prop::kCount);
  EXPECT_FALSE(outside.intersects(first));
  EXPECT_FALSE(outside.intersects(last));
  EXPECT_FALSE(PropertySet{}.intersects(first));
}

}  // namespace
}  // namespace orv::import
