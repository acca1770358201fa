// Failing memory operations on demand: every allocation, resize and lock of the record
// block that fails ends the import with NoMemory, delivers nothing and leaks nothing.
#include <gtest/gtest.h>

#include <string>

#include "import_host.h"
#include "orvcss/orvcss.h"
#include "support/host_api.h"
#include "support/item_rich_rules.h"

namespace orvtest {
namespace {

// Operations of one undisturbed import, used as the upper bounds when failing them one after
// another.
struct Counts {
  unsigned long alloc, realloc, lock;
};

Counts countOperations(const std::string& css) {
  // Starts the counts afresh, so operations of earlier imports do not enter them.
  clearFaults();
  void* handle = nullptr;
  EXPECT_EQ(Orv_Import(nullptr, nullptr, css.c_str(), &handle, nullptr, nullptr), ORV_OK);
  // Read before the block is handed to its owner, so releasing it cannot add to the numbers.
  const Counts counts{operationCount(Fault::Alloc), operationCount(Fault::Realloc), operationCount(Fault::Lock)};
  OwnedBlock owned(handle);
  return counts;
}

void expectEveryFaultFails(const std::string& css, const char* label) {
  const Counts counts = countOperations(css);
  for (const auto& [kind, operations] :
       {std::pair{Fault::Alloc, counts.alloc}, std::pair{Fault::Realloc, counts.realloc},
        std::pair{Fault::Lock, counts.lock}}) {
    // Covers a single failure, after which a retry could succeed, as well as one that persists.
    for (bool persistent : {false, true}) {
      for (unsigned long nth = 1; nth <= operations; ++nth) {
        // Taken anew for each run, so a leak is reported in the row that caused it.
        const std::size_t before = *liveBlocks();
        clearFaults();
        injectFault(kind, nth, persistent);
        void* handle = nullptr;
        const unsigned short code = Orv_Import(nullptr, nullptr, css.c_str(), &handle, nullptr, nullptr);
        // Faults end before the checks and before the next run, so they meet nothing but the
        // import.
        clearFaults();
        const std::string row = std::string(label) + ", fault kind " + std::to_string(static_cast<int>(kind)) +
                                ", operation " + std::to_string(nth) + (persistent ? ", persistent" : ", once");
        EXPECT_EQ(code, ORV_NO_MEMORY) << row;
        EXPECT_EQ(handle, nullptr) << row;
        EXPECT_EQ(*liveBlocks(), before) << row;
        // Frees a block that was delivered against expectation, which keeps it out of the next
        // run's count.
        OwnedBlock owned(handle);
      }
    }
  }
}

TEST(ImportFaults, EveryFailingBlockOperationGivesNoMemoryWithoutLeaks) {
  ORVTEST_REQUIRE_FAULTS();
  ORVTEST_REQUIRE_LIVE_BLOCKS();
  const std::string many = manyRules(500) + itemRichRules(500);
  const Counts counts = countOperations(many);
  // The loops run from 1 to these counts, so a count of zero would let them pass without testing
  // anything.
  ASSERT_EQ(counts.alloc, 1u);
  ASSERT_GE(counts.realloc, 3u) << "the case must grow the block several times";
  expectEveryFaultFails(many, "many records");
  // Without records the header block is allocated and locked at the end.
  expectEveryFaultFails(",{ color: red }", "no records");
}

TEST(ImportFaults, AFaultAfterTheLastOperationChangesNothing) {
  ORVTEST_REQUIRE_FAULTS();
  const std::string css = manyRules(200);
  const Counts counts = countOperations(css);
  for (const auto& [kind, operations] :
       {std::pair{Fault::Alloc, counts.alloc}, std::pair{Fault::Realloc, counts.realloc},
        std::pair{Fault::Lock, counts.lock}}) {
    clearFaults();
    // With one allocation counted, for example, the second is set to fail and is not reached.
    injectFault(kind, operations + 1);
    void* handle = nullptr;
    const unsigned short code = Orv_Import(nullptr, nullptr, css.c_str(), &handle, nullptr, nullptr);
    // Cleared before the block is read back, so the pending fault cannot hit an operation of the
    // test itself.
    clearFaults();
    OwnedBlock owned(handle);
    EXPECT_EQ(code, ORV_OK) << "fault kind " << static_cast<int>(kind);
    EXPECT_EQ(parseBlock(readBlock(owned.get())).recordCount, 200u);
  }
}

}  // namespace
}  // namespace orvtest
