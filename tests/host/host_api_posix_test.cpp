// The C API a Linux host uses beside the exports: what it refuses.
#include <gtest/gtest.h>

#include "orvcss/host_posix.h"

namespace orvtest {
namespace {

TEST(HostPosixApi, FaultKindsOutsideTheListAreIgnored) {
  OrvHost_ClearFaults();
  for (const int kind : {-1, ORVHOST_FAULT_SET_END + 1}) {
    OrvHost_InjectFault(kind, 1, 1);
    EXPECT_EQ(OrvHost_OperationCount(kind), 0u) << kind;
  }
  // Nothing was armed: the next allocation succeeds.
  void* block = OrvHost_GlobalAlloc(4);
  EXPECT_NE(block, nullptr);
  OrvHost_GlobalFree(block);
  OrvHost_ClearFaults();
}

TEST(HostPosixApi, AnUnknownCodePageIsRefused) {
  EXPECT_EQ(OrvHost_SetAnsiCodePage(4242), 0);
  EXPECT_EQ(OrvHost_SetAnsiCodePage(1252), 1);
}

}  // namespace
}  // namespace orvtest
