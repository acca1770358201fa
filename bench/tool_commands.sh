#!/usr/bin/env bash
# The orvcss tool's commands on generated large inputs, each beside the filter's own call on
# the same input (the smallest host: the file read whole, one call): seconds, peak memory
# (/usr/bin/time's maximum resident set) and what the tool adds to the filter's peak, which
# should stay within 32 MB. Usage: bash bench/tool_commands.sh [build directory]
#   ORVCSS_TOOL_BENCH_RULES  rules of the large sheet (default 120000, about 20 MB)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-${ORVCSS_BENCH_BUILD_DIR:-$root/build/release}}
rules=${ORVCSS_TOOL_BENCH_RULES:-120000}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVCSS_BENCH=ON >/dev/null
cmake --build "$build" --target orvcss_tool orvcss_tool_bench >/dev/null
tool=$build/tools/orvcss
helper=$build/bench/orvcss_tool_bench
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A sheet of distinct rules, and one whose records a document block can hold (two records a rule).
"$helper" write-rules "$rules" "$work/large.css"
"$helper" write-rules 32000 "$work/packable.css"
"$tool" import -q "$work/packable.css" -o "$work/packable.bin"
"$tool" pack -q "$work/packable.bin" -o "$work/packable.doc"
# A sheet whose every rule names one record, whose card the preview must not fill with them.
awk -v n="$rules" 'BEGIN { for (i = 0; i < n; i++) printf ".x { color: #%06x; margin: %dpx 4px; font: bold 12pt/1.5 \"Times New Roman\", serif; text-align: left }\n", i, i % 50 }' >"$work/one-record.css"

# Seconds and peak kilobytes of a command, its standard output to a file.
measure() {
  /usr/bin/time -f "%e %M" -o "$work/time" "$@" >"$work/out" 2>/dev/null
  cat "$work/time"
}
megabytes() { awk -v b="$1" 'BEGIN { printf "%.1f", b / 1e6 }'; }

read -r _ large_filter < <(measure "$helper" import "$work/large.css")
read -r _ packable_filter < <(measure "$helper" import "$work/packable.css")
read -r _ modern_filter < <(measure "$helper" import-modern "$work/packable.css")
read -r _ large_modern_filter < <(measure "$helper" import-modern "$work/large.css")
read -r _ export_filter < <(measure "$helper" export "$work/packable.doc")
read -r _ one_record_filter < <(measure "$helper" import "$work/one-record.css")
both=$((packable_filter > export_filter ? packable_filter : export_filter))

printf '%-34s %9s %8s %10s %11s %10s %9s\n' command input seconds "peak MB" "filter MB" "added MB" "out MB"
row() {  # name, input, the filter's peak in KB, the command...
  local name=$1 input=$2 filter=$3
  shift 3
  read -r seconds peak < <(measure "$@")
  local out
  out=$(stat -c %s "$work/out")
  [[ -s "$work/page.html" ]] && out=$(stat -c %s "$work/page.html") && rm -f "$work/page.html"
  printf '%-34s %9s %8s %10s %11s %10s %9s\n' "$name" "$(megabytes "$(stat -c %s "$input")")" "$seconds" \
    "$(megabytes $((peak * 1024)))" "$(megabytes $((filter * 1024)))" "$(megabytes $(((peak - filter) * 1024)))" \
    "$(megabytes "$out")"
}
row "import -o" "$work/large.css" "$large_filter" "$tool" import -q "$work/large.css" -o "$work/large.bin"
row "import (the text listing)" "$work/large.css" "$large_filter" "$tool" import "$work/large.css"
row "import --json" "$work/large.css" "$large_filter" "$tool" import --json "$work/large.css"
row "import --explain" "$work/packable.css" "$packable_filter" "$tool" import --explain "$work/packable.css"
row "import --explain --modern" "$work/packable.css" "$modern_filter" "$tool" import --explain --modern "$work/packable.css"
row "preview" "$work/large.css" "$large_filter" "$tool" preview "$work/large.css" -o "$work/page.html"
row "preview --modern" "$work/large.css" "$large_modern_filter" "$tool" preview --modern "$work/large.css" -o "$work/page.html"
row "preview (one record, every rule)" "$work/one-record.css" "$one_record_filter" "$tool" preview "$work/one-record.css" -o "$work/page.html"
row "preview (a document block)" "$work/packable.doc" "$export_filter" "$tool" preview "$work/packable.doc" -o "$work/page.html"
row "pack" "$work/packable.bin" "$export_filter" "$tool" pack "$work/packable.bin" -o -
row "export" "$work/packable.doc" "$export_filter" "$tool" export "$work/packable.doc"
row "roundtrip" "$work/packable.css" "$both" "$tool" roundtrip "$work/packable.css"
row "roundtrip --report --json" "$work/packable.css" "$both" "$tool" roundtrip --report --json "$work/packable.css"
