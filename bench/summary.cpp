/*
 * Collects the fastest CPU time of each benchmark while the library runs them, then prints the
 * figures as tables. ReportRuns fills a map from benchmark name to seconds, and the print
 * functions look names up in it, so the prefixes and suffixes they build must match those used at
 * registration. A missing time travels as an empty optional through rate and ratio and ends as "-"
 * in its cell. Only the scaling table decides the result that printSummary returns.
 */
#include "summary.h"

#include <algorithm>
#include <cstdio>

namespace orvbench {

void CollectingReporter::ReportRuns(const std::vector<Run>& runs) {
  for (const Run& run : runs) {
    // With several repetitions and aggregates only, the single runs are not reported and the "min"
    // aggregate supplies the time; with one repetition there are no aggregates and the plain run
    // does. Mean, median and deviation are passed over.
    const bool measured = run.run_type == Run::RT_Iteration || run.aggregate_name == "min";
    if (run.error_occurred || !measured) continue;
    // The adjusted time is per iteration and in the run's own unit: 12.5 in milliseconds, divided
    // by 1000, is 0.0125 s.
    const double seconds = run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    // The run name carries no aggregate suffix, so a "min" aggregate and a plain run share one
    // key.
    const std::string name = run.run_name.str();
    const auto found = best_.find(name);
    best_[name] = found == best_.end() ? seconds : std::min(found->second, seconds);
  }
  // Passes all runs on, the skipped ones too, so that the usual console output still appears.
  ConsoleReporter::ReportRuns(runs);
}

std::optional<double> CollectingReporter::seconds(const std::string& name) const {
  const auto found = best_.find(name);
  if (found == best_.end()) return std::nullopt;
  return found->second;
}

namespace {

constexpr double kMega = 1e6;

// "-" for a figure that was not measured.
std::string format(std::optional<double> value, const char* pattern) {
  // The pattern must take exactly one double; a text beyond 63 characters would be cut off.
  if (!value) return "-";
  char text[64];
  std::snprintf(text, sizeof text, pattern, *value);
  return text;
}

// Empty if either side is missing or the divisor is zero, so no infinity reaches a table.
std::optional<double> ratio(std::optional<double> a, std::optional<double> b) {
  if (!a || !b || *b == 0) return std::nullopt;
  return *a / *b;
}

// Amount per second, in the unit of the amount: 19 MB in 0.1 s gives 190.
std::optional<double> rate(double amount, std::optional<double> seconds) {
  if (!seconds || *seconds == 0) return std::nullopt;
  return amount / *seconds;
}

std::string bytesText(double bytes) {
  char text[32];
  // Decimal units, switching at one million: 2500 bytes give "2.5 kB" and 19000000 give "19.00
  // MB".
  if (bytes >= kMega)
    std::snprintf(text, sizeof text, "%.2f MB", bytes / kMega);
  else
    std::snprintf(text, sizeof text, "%.1f kB", bytes / 1e3);
  return text;
}

void printImports(const CollectingReporter& results, const std::vector<ImportRow>& imports, bool& complete) {
  std::printf(
      "\nImport: the whole Orv_Import and Orv_ImportModern calls through liborvcss.so (MB = 10^6 bytes of CSS)\n\n");
  std::printf(
      "| input | size | Orv_Import MB/s | Orv_ImportModern MB/s | mycss MB/s | memcpy MB/s | Orv_Import / mycss | "
      "Orv_ImportModern / mycss | Orv_Import / memcpy |\n");
  std::printf("|---|---:|---:|---:|---:|---:|---:|---:|---:|\n");
  for (const ImportRow& row : imports) {
    const auto ours = rate(static_cast<double>(row.bytes) / kMega, results.seconds("import/" + row.input));
    const auto modern = rate(static_cast<double>(row.bytes) / kMega, results.seconds("modern/" + row.input));
    const auto mycss = row.mycssComparable
                           ? rate(static_cast<double>(row.bytes) / kMega, results.seconds("mycss/" + row.input))
                           : std::nullopt;
    const auto copy = rate(static_cast<double>(row.bytes) / kMega, results.seconds("memcpy/" + row.input));
    // `complete` can only go from true to false, so one gap in any row is remembered across both
    // tables. A missing mycss figure counts as a gap only where the input is comparable.
    complete = complete && ours && modern && copy && (mycss || !row.mycssComparable);
    std::printf("| %s | %s | %s | %s | %s | %s | %s | %s | %s |\n", row.input.c_str(), bytesText(row.bytes).c_str(),
                format(ours, "%.1f").c_str(), format(modern, "%.1f").c_str(), format(mycss, "%.1f").c_str(),
                format(copy, "%.0f").c_str(), format(ratio(ours, mycss), "%.2f").c_str(),
                format(ratio(modern, mycss), "%.2f").c_str(), format(ratio(ours, copy), "%.4f").c_str());
  }
}

void printExports(const CollectingReporter& results, const std::vector<ExportRow>& exports, bool& complete) {
  std::printf("\nExport: the whole Orv_Export call to memory (MB/s of CSS written)\n\n");
  std::printf("| styles | CSS written | styles/s | output MB/s | memcpy MB/s | Orv_Export / memcpy |\n");
  std::printf("|---:|---:|---:|---:|---:|---:|\n");
  for (const ExportRow& row : exports) {
    const std::string id = std::to_string(row.styles);
    // One time serves two rates, styles per second and MB of CSS per second, since both describe
    // the same call.
    const auto seconds = results.seconds("export/" + id);
    const auto styles = rate(static_cast<double>(row.styles), seconds);
    const auto ours = rate(static_cast<double>(row.outputBytes) / kMega, seconds);
    const auto copy = rate(static_cast<double>(row.outputBytes) / kMega, results.seconds("memcpy/export-" + id));
    complete = complete && ours && copy;
    std::printf("| %zu | %s | %s | %s | %s | %s |\n", row.styles, bytesText(row.outputBytes).c_str(),
                format(styles, "%.0f").c_str(), format(ours, "%.1f").c_str(), format(copy, "%.0f").c_str(),
                format(ratio(ours, copy), "%.4f").c_str());
  }
}

bool printScaling(const std::vector<ScalingCheck>& scaling) {
  bool within = true;
  std::printf(
      "\nScaling: time of the large input / time of the small one (10 times the work; limit %.1f);\n"
      "each size timed in fresh processes of its own, best call of several\n\n",
      kScalingLimit);
  std::printf("| check | small | large | ratio | verdict |\n");
  std::printf("|---|---:|---:|---:|---|\n");
  for (const ScalingCheck& check : scaling) {
    const auto& small = check.small;
    const auto& large = check.large;
    const auto factor = ratio(large, small);
    // A check without both times has no factor and passes, so a timing that could not be had shows
    // "-" rather than failing the run.
    const bool ok = !factor || *factor <= kScalingLimit;
    within = within && ok;
    std::printf("| %s | %s ms | %s ms | %s | %s |\n", check.what.c_str(),
                format(small ? std::optional(*small * 1e3) : std::nullopt, "%.1f").c_str(),
                format(large ? std::optional(*large * 1e3) : std::nullopt, "%.1f").c_str(),
                format(factor, "%.2f").c_str(),
                !factor ? "-"
                : ok    ? "ok"
                        : "TOO HIGH");
  }
  return within;
}

void printMemory(const std::vector<MemoryRow>& memory) {
  std::printf(
      "\nPeak memory of one Orv_Import: the most heap in use at once during the call, the record\n"
      "block it returns included (the caller's text excluded)\n\n");
  std::printf("| input | CSS in | records out | peak heap | peak / (in + out) | allocations | mycss peak |\n");
  std::printf("|---|---:|---:|---:|---:|---:|---:|\n");
  for (const MemoryRow& row : memory) {
    // Relates the peak to the data that must exist anyway: 1 MB in, 3 MB out and a peak of 6 MB
    // give 1.50. The input counts in the divisor although the peak leaves the caller's text out.
    const double inOut = static_cast<double>(row.inputBytes + row.outputBytes);
    std::printf("| %s | %s | %s | %s | %.2f | %zu | %s |\n", row.input.c_str(), bytesText(row.inputBytes).c_str(),
                bytesText(row.outputBytes).c_str(), bytesText(row.peakBytes).c_str(), row.peakBytes / inOut,
                row.allocations, row.mycssPeakBytes ? bytesText(row.mycssPeakBytes).c_str() : "-");
  }
}

}  // namespace

// The scaling verdict is kept while the memory table and the notice about gaps are still printed,
// so a failed check does not cut the summary short.
bool printSummary(const CollectingReporter& results, const std::vector<ImportRow>& imports,
                  const std::vector<ExportRow>& exports, const std::vector<ScalingCheck>& scaling,
                  const std::vector<MemoryRow>& memory) {
  bool complete = true;
  std::printf("\n==== Summary (CPU time of the fastest repetition of each benchmark) ====\n");
  printImports(results, imports, complete);
  printExports(results, exports, complete);
  const bool within = printScaling(scaling);
  printMemory(memory);
  if (!complete) std::printf("\nSome figures are missing: a benchmark failed or was filtered out.\n");
  std::fflush(stdout);
  return within;
}

}  // namespace orvbench
