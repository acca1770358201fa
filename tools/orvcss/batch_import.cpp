// Many style sheets at once: one job per file, on all cores. The filter keeps no state
// between or across calls, so the calls may run side by side.
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>

#include "orvcss/commands.h"
#include "orvcss/file_io.h"
#include "orvcss/filter_calls.h"
#include "orvcss/listing.h"
#include "orvcss/progress_bar.h"
#include "orvcss/summary.h"

namespace orvtool {
namespace {

namespace fs = std::filesystem;

// DIR/<name>.bin for each input; two inputs of one name would overwrite each other.
std::vector<fs::path> outputStems(const ImportOptions& options) {
  // Maps each output stem to the index of the first input that claimed it. The caller must have
  // set outDir, which is dereferenced unchecked.
  std::map<fs::path, std::size_t> seen;
  std::vector<fs::path> stems;
  for (std::size_t i = 0; i < options.inputs.size(); ++i) {
    const fs::path stem = *options.outDir / options.inputs[i].stem();
    // On a clash emplace leaves the earlier entry in place, so it->second still names the first
    // input: a/x.css and b/x.css both give x, and the message shows both paths.
    const auto [it, added] = seen.emplace(stem, i);
    if (!added) {
      throw UsageError(displayPath(options.inputs[it->second]) + " and " + displayPath(options.inputs[i]) +
                       " would both write " + displayPath(stem) + ".bin");
    }
    stems.push_back(stem);
  }
  return stems;
}

// Runs on a worker thread and reports failure by throwing, which the worker loop turns into text.
void convertOne(Host& host, const fs::path& input, const fs::path& stem, const ImportOptions& options) {
  const CheckedRecordBlock imported = importStyleSheetFile(host, input, options.encoding);
  // concat appends to a copy of the stem, so dots in the name survive: site.min.css becomes
  // site.min.bin.
  writeFile(host, fs::path(stem).concat(".bin"), imported.bytes());
  if (options.json) {
    OutputFile json(host, fs::path(stem).concat(".json"));
    RecordProgress none(host, 0);
    writeListingJson(displayPath(input), imported, json, none);
    json.commit();
  }
}

}  // namespace

int runBatchImport(Host& host, const ImportOptions& options) {
  if (options.output) throw UsageError("-o and --out-dir do not go together");
  if (options.inputs.empty()) throw UsageError("no style sheet given");
  // Name clashes are found before the directory is made or a thread starts.
  const std::vector<fs::path> stems = outputStems(options);
  std::error_code error;
  fs::create_directories(*options.outDir, error);
  if (error) throw ToolError(displayPath(*options.outDir) + ": cannot create the directory: " + error.message());

  const std::size_t total = options.inputs.size();
  // One slot per input, empty on success, so failures are listed in input order whichever job ends
  // first.
  std::vector<std::string> failures(total);
  std::atomic<std::size_t> next{0};
  std::size_t done = 0;
  std::mutex mutex;
  std::condition_variable progressed;

  auto work = [&] {
    // fetch_add gives each index to one worker; a worker that draws total or more leaves.
    for (std::size_t i; (i = next.fetch_add(1)) < total;) {
      std::string failure;
      // An exception leaving a thread would end the process, so each one becomes this input's
      // failure and done still advances.
      try {
        convertOne(host, options.inputs[i], stems[i], options);
      } catch (const std::exception& e) {
        failure = e.what();
      } catch (...) {
        failure = displayPath(options.inputs[i]) + ": unexpected failure";
      }
      const std::lock_guard lock(mutex);
      failures[i] = std::move(failure);
      ++done;
      progressed.notify_one();
    }
  };
  // hardware_concurrency may return 0, hence the lower bound of 1; total is at least 1 here, as
  // clamp requires. With 8 cores and 3 inputs, 3 workers start.
  const std::size_t workers = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, total);
  // Declared after everything the workers capture by reference, so an early exit joins them before
  // that state is destroyed.
  std::vector<std::jthread> pool;
  for (std::size_t i = 0; i < workers; ++i) pool.emplace_back(work);

  const bool showProgress = progressWanted(host);
  const ProgressBar bar(total);
  {
    std::unique_lock lock(mutex);
    if (showProgress) bar.show(done);
    // done is tested under the mutex, so neither an early notification nor a spurious wakeup
    // matters.
    while (done < total) {
      progressed.wait(lock);
      if (showProgress) bar.show(done);
    }
  }
  // Joins the workers; failures is read without the lock from here on.
  pool.clear();
  if (showProgress) bar.finish();

  std::string summary;
  std::size_t failed = 0;
  for (std::size_t i = 0; i < total; ++i) {
    if (failures[i].empty()) continue;
    ++failed;
    summary += "  " + failures[i] + "\n";
  }
  const std::string where = " into " + displayPath(*options.outDir);
  if (failed == 0) {
    printSummary("imported " + std::to_string(total) + (total == 1 ? " style sheet" : " style sheets") + where);
    return 0;
  }
  std::fputs(("imported " + std::to_string(total - failed) + " of " + std::to_string(total) + " style sheets" + where +
              "; " + std::to_string(failed) + " failed:\n" + summary)
                 .c_str(),
             stderr);
  return 1;
}

}  // namespace orvtool
