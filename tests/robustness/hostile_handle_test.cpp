// Handles that are not what they claim: a document block that is some other memory, a small
// number or a block already freed, and a file handle that is no file. The filter checks a
// handle before it uses it, so each ends with its code and nothing delivered.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "orvcss/host_posix.h"
#include "orvcss/orvcss.h"
#include "sample_inputs.h"

namespace orvrobust {
namespace {

TEST(HostileHandles, ADocumentHandleThatIsNoBlockIsBadInput) {
  std::vector<std::uint8_t> notABlock = documentOf("p { color: red }");
  const OrvHostMemory freed = OrvHost_GlobalAlloc(notABlock.size());
  OrvHost_GlobalFree(freed);
  const struct {
    const char* what;
    void* handle;
  } rows[] = {
      {"the document's bytes themselves", notABlock.data()},
      {"a small number", reinterpret_cast<void*>(static_cast<std::uintptr_t>(1))},
      {"the invalid handle value", ORVHOST_INVALID_FILE},
      {"a freed block", freed},
  };
  for (const auto& row : rows) {
    const std::size_t liveBefore = OrvHost_LiveBlocks();
    void* delivered = nullptr;
    unsigned bytesWritten = 0xFFFFFFFF;
    EXPECT_EQ(Orv_Export(row.handle, ORVHOST_INVALID_FILE, &delivered, nullptr, &bytesWritten), 1) << row.what;
    EXPECT_EQ(delivered, nullptr) << row.what;
    EXPECT_EQ(bytesWritten, 0xFFFFFFFFu) << row.what;
    EXPECT_EQ(OrvHost_LiveBlocks(), liveBefore) << row.what;
  }
}

TEST(HostileHandles, AFileHandleThatIsNoFileCannotBeWritten) {
  const std::vector<std::uint8_t> document = documentOf("p { color: red }");
  const OrvHostMemory block = OrvHost_GlobalAlloc(document.size());
  std::copy(document.begin(), document.end(), static_cast<std::uint8_t*>(OrvHost_GlobalLock(block)));
  OrvHost_GlobalUnlock(block);
  std::uint8_t notAFile[64] = {};
  const OrvHostFile released = OrvHost_FileFromDescriptor(1);
  OrvHost_FileRelease(released);
  for (void* file : {static_cast<void*>(notAFile), static_cast<void*>(block), released}) {
    const std::size_t liveBefore = OrvHost_LiveBlocks();
    unsigned bytesWritten = 0xFFFFFFFF;
    EXPECT_EQ(Orv_Export(block, file, nullptr, nullptr, &bytesWritten), 5);
    EXPECT_EQ(bytesWritten, 0xFFFFFFFFu);
    EXPECT_EQ(OrvHost_LiveBlocks(), liveBefore);
  }
  EXPECT_EQ(OrvHost_GlobalUnlock(block), 0) << "the document block was left locked";
  OrvHost_GlobalFree(block);
}

}  // namespace
}  // namespace orvrobust
