#pragma once
// Timing in a fresh process of its own, for the scaling checks. The heap keeps freed memory up
// to a size it learns from the process's history and returns the rest to the system, so in a
// process that has run large benchmarks a small input meets ready pages that a large one must
// fault in anew, and a comparison would measure that history. Here every size is timed by this
// program started again for it alone: `--orvcss-scaling-child=import:10000` and the like.
#include <cstddef>
#include <optional>
#include <string>

namespace orvbench {

enum class ScalingCall { Import, Export };

// The least CPU time (user and system) of one call on `size` rules or styles, over `calls`
// calls after one warm-up call, measured in a fresh process. None when it could not be had.
std::optional<double> bestSecondsInFreshProcess(ScalingCall call, std::size_t size, int calls);

// In such a process: the argument that asks for a timing, or false when there is none. Prints
// the seconds on standard output.
bool runScalingChild(int argc, char** argv);

}  // namespace orvbench
