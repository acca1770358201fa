#!/usr/bin/env bash
# Builds the release configuration and runs every benchmark once, ending with the summary
# table. Usage: bash bench/run.sh [Google Benchmark flags...]
#   ORVCSS_BENCH_BUILD_DIR  build directory (default build/release, the release preset's)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${ORVCSS_BENCH_BUILD_DIR:-$root/build/release}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVCSS_BENCH=ON >/dev/null
cmake --build "$build" --target orvcss_bench
exec "$build/bench/orvcss_bench" "$@"
