// The checks of code_page_checks.h in the code page the test program runs in.
#include <gtest/gtest.h>

#include "code_page_checks.h"

namespace orv::import {
namespace {

TEST(StyleNames, EveryNameGetsTheCodePagesUnitsAroundChunkEdges) { expectStyleNamesGetTheCodePagesUnits(); }

TEST(OneToOneUnits, AgreeWithTheWholeConversionOfTheCodePageInUse) { expectOneToOneUnitsAgree(); }

}  // namespace
}  // namespace orv::import
