// The byte-by-byte conversion agrees with the platform's, and style names get the code page's
// units, in code pages of every kind: all bytes their own unit (1252, 437 and 864 with signs
// beyond U+0800), some bytes refused (1251, 874, 1255), ASCII elsewhere (the EBCDIC pages 500,
// 875, 1026), double-byte (932), UTF-8.
#include <gtest/gtest.h>

#include "code_page_checks.h"
#include "platform/posix/posix_host.h"

namespace orv::import {
namespace {

TEST(CodePages, ConversionsAndStyleNamesInEveryKindOfCodePage) {
  for (const unsigned codePage :
       {1252u, 437u, 850u, 864u, 1251u, 874u, 1255u, 1258u, 500u, 875u, 1026u, 932u, 65001u}) {
    SCOPED_TRACE(codePage);
    if (!platform::posix::setAnsiCodePage(codePage)) continue;  // iconv may lack it
    expectOneToOneUnitsAgree();
    expectStyleNamesGetTheCodePagesUnits();
    // Asked again in the same code page, and after the switch from another.
    expectOneToOneUnitsAgree();
  }
  // Back and forth between code pages of different kinds, and on to a third.
  for (const unsigned codePage : {1252u, 932u, 1252u, 932u, 437u, 1252u, 437u}) {
    SCOPED_TRACE(codePage);
    if (!platform::posix::setAnsiCodePage(codePage)) continue;
    expectOneToOneUnitsAgree();
  }
  EXPECT_TRUE(platform::posix::setAnsiCodePage(1252));
}

}  // namespace
}  // namespace orv::import
