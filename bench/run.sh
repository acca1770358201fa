#!/usr/bin/env bash
# Builds the release configuration and runs every benchmark once, ending with the summary
# table, then the tool's commands beside the filter (bench/tool_commands.sh).
# Usage: bash bench/run.sh [Google Benchmark flags...]
#   ORVCSS_BENCH_BUILD_DIR  build directory (default build/release, the release preset's)
#   ORVCSS_BENCH_TOOL=0     leaves the tool's commands out
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${ORVCSS_BENCH_BUILD_DIR:-$root/build/release}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVCSS_BENCH=ON >/dev/null
cmake --build "$build" --target orvcss_bench
"$build/bench/orvcss_bench" "$@"
if [[ ${ORVCSS_BENCH_TOOL:-1} != 0 ]]; then
  echo
  bash "$root/bench/tool_commands.sh" "$build"
fi
