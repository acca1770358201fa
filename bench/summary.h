#pragma once
// Collects the benchmark results of one run and prints them side by side at its end: each
// figure with its ratios to the comparison points measured in the same run.
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace orvbench {

// Seconds per iteration of every benchmark run so far, by name: the fastest repetition,
// which is the one least disturbed by the rest of the machine.
class CollectingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override;
  std::optional<double> seconds(const std::string& name) const;

 private:
  std::map<std::string, double> best_;
};

struct ImportRow {
  std::string input;     // the benchmarks' name suffix
  std::size_t bytes;     // of CSS per iteration
  bool mycssComparable;  // mycss builds a full style sheet of this input
};

struct ExportRow {
  std::size_t styles;
  std::size_t outputBytes;
};

struct MemoryRow {
  std::string input;
  std::size_t inputBytes;
  std::size_t outputBytes;
  std::size_t peakBytes;
  std::size_t allocations;
  std::size_t mycssPeakBytes;  // 0 when not measured
};

struct ScalingCheck {
  std::string what;
  std::optional<double> small;  // seconds of one call, none when not measured
  std::optional<double> large;
};

constexpr double kScalingLimit = 11.5;

// Returns false when a measured scaling ratio is above the limit.
bool printSummary(const CollectingReporter& results, const std::vector<ImportRow>& imports,
                  const std::vector<ExportRow>& exports, const std::vector<ScalingCheck>& scaling,
                  const std::vector<MemoryRow>& memory);

}  // namespace orvbench
