// Every allocation, resize, lock and write that the platform layer makes for a call fails in
// turn, once or from then on: each run ends with the code of that failure, delivers nothing,
// leaves the caller's blocks as they were and no block behind (LeakSanitizer watches the
// heap). A file keeps what was written before the failure, cut where writing began.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "checked_call.h"
#include "properties/call_checks.h"
#include "sample_inputs.h"
#include "support/host_api.h"
#include "support/item_rich_rules.h"

namespace orvrobust {
namespace {

using orvtest::Fault;

enum class Call { Import, MemoryExport, FileExport };

const char* nameOf(Call call) {
  switch (call) {
    case Call::Import:
      return "import";
    case Call::MemoryExport:
      return "export to memory";
    default:
      return "export to a file";
  }
}

// Enough rules to grow the record block several times, and to flush the export's text.
struct Inputs {
  std::string css = variedStyleSheet(1000) + orvtest::itemRichRules(1000);
  std::vector<std::uint8_t> document = documentOf(variedStyleSheet(150));
};

orvfuzz::ExportOutcome run(Call call, const Inputs& inputs) {
  if (call == Call::Import) return {orvfuzz::importText(inputs.css.c_str()).code, {}};
  const orv::ByteView document(inputs.document.data(), inputs.document.size());
  return orvfuzz::exportDocument(document,
                                 call == Call::FileExport ? orvfuzz::Destination::File : orvfuzz::Destination::Memory);
}

// The first lock of an export is the document block's: a block that cannot be locked is bad
// input. Every other failing memory operation concerns the output.
unsigned noMemory(unsigned long) { return 3; }
unsigned documentLockThenNoMemory(unsigned long nth) { return nth == 1 ? 1 : 3; }
unsigned outputFailed(unsigned long) { return 5; }

struct Row {
  Call call;
  Fault kind;
  const char* operation;
  unsigned (*expectedCode)(unsigned long nth);
};

constexpr Row kRows[] = {
    {Call::Import, Fault::Alloc, "allocation", noMemory},
    {Call::Import, Fault::Realloc, "resize", noMemory},
    {Call::Import, Fault::Lock, "lock", noMemory},
    {Call::MemoryExport, Fault::Alloc, "allocation", noMemory},
    {Call::MemoryExport, Fault::Realloc, "resize", noMemory},
    {Call::MemoryExport, Fault::Lock, "lock", documentLockThenNoMemory},
    {Call::FileExport, Fault::Lock, "lock", documentLockThenNoMemory},
    {Call::FileExport, Fault::SetEnd, "cut at the position", outputFailed},
    {Call::FileExport, Fault::Write, "write", outputFailed},
    {Call::FileExport, Fault::ShortWrite, "short write", outputFailed},
};

TEST(FaultSweep, EveryFailingOperationEndsWithItsCodeAndDeliversNothing) {
  ORVTEST_REQUIRE_FAULTS();
  const Inputs inputs;
  unsigned long points = 0;
  for (const Row& row : kRows) {
    const std::string label = std::string(nameOf(row.call)) + ", " + row.operation;
    orvtest::clearFaults();
    const orvfuzz::ExportOutcome clean = run(row.call, inputs);
    const unsigned long operations = orvtest::operationCount(row.kind);
    ASSERT_EQ(clean.code, 0u) << label;
    ASSERT_GE(operations, row.kind == Fault::Alloc || row.call == Call::FileExport ? 1u : 3u)
        << label << ": the call must make the operation (several times where it repeats)";

    for (const bool persistent : {false, true}) {
      for (unsigned long nth = 1; nth <= operations; ++nth) {
        SCOPED_TRACE(label + " " + std::to_string(nth) + " of " + std::to_string(operations) +
                     (persistent ? " and every later one" : " alone"));
        orvtest::clearFaults();
        orvtest::injectFault(row.kind, nth, persistent);
        orvfuzz::ExportOutcome failed;
        if (!checksHold([&] { failed = run(row.call, inputs); })) continue;
        orvtest::clearFaults();
        ++points;
        EXPECT_EQ(failed.code, row.expectedCode(nth));
        if (row.call != Call::FileExport) continue;
        if (row.kind == Fault::SetEnd || row.kind == Fault::Lock) {
          EXPECT_EQ(failed.text, orvfuzz::kStaleFileText) << "the file is left as it was";
        } else {
          EXPECT_TRUE(clean.text.starts_with(failed.text)) << "the file holds other text than the export's";
        }
      }
    }
  }
  orvtest::clearFaults();
  std::printf("fault sweep: %lu failing operations tried\n", points);
  RecordProperty("fault_points", static_cast<int>(points));
}

}  // namespace
}  // namespace orvrobust
