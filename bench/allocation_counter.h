#pragma once
// Counts the heap in use while armed: every malloc-family call of the process (the filter's
// C++ allocations, its global memory blocks, mycss) passes through this program's malloc.
#include <cstdint>

namespace orvbench {

struct AllocationTotals {
  std::int64_t allocations = 0;
  std::int64_t peakBytes = 0;  // the most bytes in use at once above the level at arming
};

void armAllocationCounter();
AllocationTotals disarmAllocationCounter();

}  // namespace orvbench
