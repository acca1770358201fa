// orvcss benchmarks: Orv_Import and Orv_ImportModern on the shared corpus and its large concatenation, Orv_Export
// of generated documents, and in the same run a memcpy of the same bytes and mycss's parse;
// then scaling checks and the peak memory of an import. A summary table ends the run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "allocation_counter.h"
#include "documents.h"
#include "host_calls.h"
#include "inputs.h"
#include "isolated_timing.h"
#include "summary.h"

namespace orvbench {
namespace {

// mycss stops building rules partway through this file, so it is no comparison point.
constexpr const char* kMycssIncomplete = "bootstrap.min.css";
// A target, not an exact size: texts are appended whole, so the result may run past it.
constexpr std::size_t kConcatenationBytes = 19'000'000;
constexpr std::size_t kScalingSmallRules = 10'000;
constexpr std::size_t kScalingLargeRules = 100'000;
// A style table holds at most 65535 styles, so export scales from 6 500 to 65 000.
constexpr std::size_t kScalingSmallStyles = 6'500;
// Exactly ten times the small size, as the scaling table assumes, and still below the limit of
// 65535.
constexpr std::size_t kScalingLargeStyles = 65'000;
constexpr std::size_t kExportSizes[] = {1'000, kScalingSmallStyles, 10'000, kScalingLargeStyles};

// Several texts read one after another count as one input.
struct Input {
  std::string name;
  // Borrowed pointers: the strings belong to run(), which keeps them alive until the summary is
  // printed.
  std::vector<const std::string*> texts;
  bool mycssComparable;

  std::size_t bytes() const {
    std::size_t total = 0;
    for (const std::string* text : texts) total += text->size();
    return total;
  }
};

// Registers one benchmark that repeats `once` until the library has enough iterations. The lambda
// copies `once` and the byte count, but whatever `once` itself captured by reference must live
// until the benchmarks have run. The statistic's name "min" is the one CollectingReporter looks
// for, so the two must change together.
void addTimed(const std::string& name, std::size_t bytesPerIteration, std::function<bool()> once) {
  benchmark::RegisterBenchmark(name.c_str(),
                               [=](benchmark::State& state) {
                                 for (auto _ : state) {
                                   // The library requires leaving the loop after SkipWithError;
                                   // the run is then marked as failed and gives no figure.
                                   if (!once()) {
                                     state.SkipWithError("the call failed");
                                     break;
                                   }
                                 }
                                 state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                                                         static_cast<std::int64_t>(bytesPerIteration));
                               })
      ->Unit(benchmark::kMillisecond)
      ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}

// The largest text of an input, for the memcpy destination.
std::size_t largest(const Input& input) {
  std::size_t most = 0;
  for (const std::string* text : input.texts) most = std::max(most, text->size());
  return most;
}

// Registers the import, modern, mycss and memcpy runs of one input under names that share its
// suffix, by which printImports finds them again. The lambdas hold a reference to `input`, so the
// vector it lives in must not grow afterwards. The buffer may still grow between registrations,
// because its data() is read only when the copy runs.
void registerImport(const Input& input, std::vector<char>& copyBuffer) {
  copyBuffer.resize(std::max(copyBuffer.size(), largest(input)));
  addTimed("import/" + input.name, input.bytes(), [&input] {
    for (const std::string* text : input.texts)
      if (importText(*text) == 0) return false;
    return true;
  });
  addTimed("modern/" + input.name, input.bytes(), [&input] {
    for (const std::string* text : input.texts)
      if (importText(*text, true) == 0) return false;
    return true;
  });
  if (input.mycssComparable) {
    addTimed("mycss/" + input.name, input.bytes(), [&input] {
      for (const std::string* text : input.texts)
        if (!mycssParse(*text)) return false;
      return true;
    });
  }
  addTimed("memcpy/" + input.name, input.bytes(), [&input, &copyBuffer] {
    for (const std::string* text : input.texts) {
      // The two library calls after the copy make its result count as used; without them the
      // compiler could drop the memcpy and the rate would mean nothing.
      std::memcpy(copyBuffer.data(), text->data(), text->size());
      benchmark::DoNotOptimize(copyBuffer.data());
      benchmark::ClobberMemory();
    }
    return true;
  });
}

struct ExportCase {
  std::size_t styles;
  // Held by pointer because a HostDocument can be neither copied nor moved, while the vector of
  // cases has to move its elements when it grows.
  std::unique_ptr<HostDocument> document;
  std::string text;  // what one export writes
};

// Both runs count the bytes of CSS written, not the size of the document, so that the export and
// memcpy rates can be compared. The entry is captured by reference and must stay where it is.
void registerExport(ExportCase& entry, std::vector<char>& copyBuffer) {
  copyBuffer.resize(std::max(copyBuffer.size(), entry.text.size()));
  const std::string id = std::to_string(entry.styles);
  addTimed("export/" + id, entry.text.size(), [&entry] { return exportDocument(*entry.document) >= 0; });
  addTimed("memcpy/export-" + id, entry.text.size(), [&entry, &copyBuffer] {
    std::memcpy(copyBuffer.data(), entry.text.data(), entry.text.size());
    benchmark::DoNotOptimize(copyBuffer.data());
    benchmark::ClobberMemory();
    return true;
  });
}

// Counts one import and, if asked, one mycss parse, each armed separately so that neither adds to
// the other's peak. importText frees the record block before the counter is disarmed, but the peak
// has already included it. A mycss peak of 0 stands for not measured and is printed as "-".
MemoryRow measureMemory(const std::string& name, const std::string& text, bool withMycss) {
  armAllocationCounter();
  const std::size_t output = importText(text);
  const AllocationTotals ours = disarmAllocationCounter();
  std::size_t mycssPeak = 0;
  if (withMycss) {
    armAllocationCounter();
    mycssParse(text);
    mycssPeak = static_cast<std::size_t>(disarmAllocationCounter().peakBytes);
  }
  return {name,
          text.size(),
          output,
          static_cast<std::size_t>(ours.peakBytes),
          static_cast<std::size_t>(ours.allocations),
          mycssPeak};
}

// Rounds alternate between the sizes; each size keeps its best call.
ScalingCheck measureScaling(std::string what, ScalingCall call, std::size_t small, std::size_t large) {
  // Other work on a shared machine comes in bursts; enough rounds and calls let each size
  // find a quiet moment.
  constexpr int kRounds = 5;
  ScalingCheck check{std::move(what), std::nullopt, std::nullopt};
  // A measurement that could not be had leaves the best as it was: 12 ms, none, 9 ms ends at 9 ms.
  // If every round fails, the value stays empty and the table shows "-".
  const auto keepBest = [](std::optional<double>& best, std::optional<double> measured) {
    if (measured && (!best || *measured < *best)) best = measured;
  };
  // Five rounds make 50 timed calls for the small size and 20 for the large one, whose calls take
  // longer.
  for (int round = 0; round < kRounds; ++round) {
    keepBest(check.small, bestSecondsInFreshProcess(call, small, 10));
    keepBest(check.large, bestSecondsInFreshProcess(call, large, 4));
  }
  return check;
}

int run(int argc, char** argv) {
  // Comes first because a child started for one timing must print only its seconds and leave;
  // further on, its argument would be rejected as unrecognized.
  if (runScalingChild(argc, argv)) return 0;
  // Defaults first, so that the caller's own flags override them.
  std::vector<std::string> defaults = {"--benchmark_repetitions=5", "--benchmark_enable_random_interleaving=true",
                                       "--benchmark_min_time=0.2", "--benchmark_report_aggregates_only=true"};
  // These pointers lead into the strings of `defaults`, so that vector must not change or go away
  // while args is in use.
  std::vector<char*> args = {argv[0]};
  for (std::string& flag : defaults) args.push_back(flag.data());
  for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
  int count = static_cast<int>(args.size());
  // Initialize removes the flags it knows and lowers count, so whatever is left is a mistyped or
  // foreign argument and ends the run with 2.
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 2;

  mycssStart();
  const std::vector<NamedText> corpus = loadCorpus();
  if (corpus.empty())
    std::fprintf(stderr, "%s/corpus is missing: only generated inputs are measured\n", ORVCSS_SHARED_DIR);

  std::vector<Input> inputs;
  std::vector<const NamedText*> comparable;
  // Reads the comparable files one after another as a single input; the file mycss does not finish
  // is left out, so that both parsers do the same work.
  Input together{"six-files", {}, true};
  for (const NamedText& file : corpus) {
    const bool withMycss = file.name != kMycssIncomplete;
    inputs.push_back({file.name, {&file.text}, withMycss});
    if (withMycss) {
      comparable.push_back(&file);
      together.texts.push_back(&file.text);
    }
  }
  const std::string concatenation = concatenate(comparable, kConcatenationBytes);
  if (!comparable.empty()) {
    inputs.push_back(together);
    inputs.push_back({"concatenation", {&concatenation}, true});
  }
  const std::string smallRules = generateDistinctRules(kScalingSmallRules);
  const std::string largeRules = generateDistinctRules(kScalingLargeRules);
  inputs.push_back({"rules-" + std::to_string(kScalingSmallRules), {&smallRules}, true});
  inputs.push_back({"rules-" + std::to_string(kScalingLargeRules), {&largeRules}, true});
  // The shapes real sheets have beyond the corpus (rules-10000 is measured above already).
  const std::vector<NamedText> generated = generatedInputs();
  // Registering rules-10000 a second time would put two benchmarks under one name, and the
  // reporter keeps only one figure per name.
  for (const NamedText& shape : generated)
    if (shape.name != "rules-" + std::to_string(kScalingSmallRules))
      inputs.push_back({shape.name, {&shape.text}, true});

  std::vector<char> copyBuffer;
  // Starts only once `inputs` is complete: another push_back could move the elements and leave the
  // registered lambdas with dangling references.
  for (const Input& input : inputs) registerImport(input, copyBuffer);

  std::vector<ExportCase> exports;
  // Each document is exported once, untimed, to learn its text and size and to stop early if
  // export fails. Registration waits for a second loop, since this one still moves the entries.
  for (const std::size_t styles : kExportSizes) {
    ExportCase entry{styles, std::make_unique<HostDocument>(makeStyleDocument(styles)), {}};
    if (exportDocument(*entry.document, &entry.text) < 0) {
      std::fprintf(stderr, "Orv_Export of %zu styles failed\n", styles);
      return 1;
    }
    exports.push_back(std::move(entry));
  }
  for (ExportCase& entry : exports) registerExport(entry, copyBuffer);

  CollectingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  std::vector<ImportRow> importRows;
  for (const Input& input : inputs) importRows.push_back({input.name, input.bytes(), input.mycssComparable});
  std::vector<ExportRow> exportRows;
  for (const ExportCase& entry : exports) exportRows.push_back({entry.styles, entry.text.size()});
  std::vector<ScalingCheck> scaling;
  // The scaling checks are no registered benchmarks, so the filter is tried on the word "scaling"
  // by hand: "import" skips them, "import|scaling" keeps them.
  if (std::regex_search("scaling", std::regex(benchmark::GetBenchmarkFilter()))) {
    scaling.push_back(measureScaling("import, 10 000 to 100 000 distinct rules", ScalingCall::Import,
                                     kScalingSmallRules, kScalingLargeRules));
    scaling.push_back(measureScaling("export, 6 500 to 65 000 styles", ScalingCall::Export, kScalingSmallStyles,
                                     kScalingLargeStyles));
  }
  std::vector<MemoryRow> memory;
  // Measured for the single texts whose import ran, so that a filtered run stays short.
  for (const Input& input : inputs) {
    if (input.texts.size() == 1 && reporter.seconds("import/" + input.name))
      memory.push_back(measureMemory(input.name, *input.texts.front(), input.mycssComparable));
  }
  const bool within = printSummary(reporter, importRows, exportRows, scaling, memory);
  benchmark::Shutdown();
  // The parser has to last until here, because measureMemory still parses with it after the
  // benchmarks have finished.
  mycssFinish();
  // Only a scaling ratio above the limit gives 1 here; missing figures are reported in the text
  // but do not change the exit code.
  return within ? 0 : 1;
}

}  // namespace
}  // namespace orvbench

int main(int argc, char** argv) { return orvbench::run(argc, argv); }
