/*
 * Measures a call's CPU time by starting this same program again with a request argument and
 * reading the printed seconds through a pipe. The parent writes the request as kind, size and
 * number of calls; the child parses it, builds the input, times the calls and prints the least
 * time. Both sides have to agree on that format, and a failure at any stage reaches the caller as
 * an empty result.
 */
#include "isolated_timing.h"

#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>

#include "documents.h"
#include "host_calls.h"
#include "inputs.h"

extern char** environ;

namespace orvbench {
namespace {

constexpr char kChildFlag[] = "--orvcss-scaling-child=";

double processSeconds() {
  timespec now;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The best time, or a negative one for a failed call.
double bestSeconds(const std::function<bool()>& once, int calls) {
  // The first call is untimed and warms up the heap; it also detects a failing call before any
  // measurement.
  if (!once()) return -1;
  double best = 1e300;
  for (int i = 0; i < calls; ++i) {
    const double start = processSeconds();
    if (!once()) return -1;
    best = std::min(best, processSeconds() - start);
  }
  return best;
}

}  // namespace

bool runScalingChild(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    // The array's size includes the terminator, which must not take part in the prefix comparison.
    if (std::strncmp(argv[i], kChildFlag, sizeof kChildFlag - 1) != 0) continue;
    const char* request = argv[i] + sizeof kChildFlag - 1;  // kind:size:calls
    const bool import = std::strncmp(request, "import:", 7) == 0;
    const char* numbers = std::strchr(request, ':') + 1;
    char* end = nullptr;
    const std::size_t size = std::strtoul(numbers, &end, 10);
    // strtoul stopped at the second colon, so the number of calls starts one character later.
    const int calls = static_cast<int>(std::strtol(end + 1, nullptr, 10));
    double best = -1;
    if (import) {
      const std::string text = generateDistinctRules(size);
      best = bestSeconds([&] { return importText(text) != 0; }, calls);
    } else {
      const HostDocument document(makeStyleDocument(size));
      best = bestSeconds([&] { return exportDocument(document) >= 0; }, calls);
    }
    std::printf("%.9f\n", best);
    return true;
  }
  return false;
}

std::optional<double> bestSecondsInFreshProcess(ScalingCall call, std::size_t size, int calls) {
  const std::string request = std::string(kChildFlag) + (call == ScalingCall::Import ? "import:" : "export:") +
                              std::to_string(size) + ":" + std::to_string(calls);
  int channel[2];
  if (pipe(channel) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, channel[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, channel[0]);
  // Until the new image is loaded, this link leads the child to the running program, whatever name
  // or folder it was started from.
  std::string program = "/proc/self/exe";
  char* const arguments[] = {program.data(), const_cast<char*>(request.c_str()), nullptr};
  pid_t child = 0;
  const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, arguments, environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's write end has to be closed before reading, or the read loop would never see the
  // end of the output.
  close(channel[1]);
  std::string output;
  char buffer[64];
  // Reads until the child closes its output, since one read may return only part of the line.
  for (ssize_t got; spawned == 0 && (got = read(channel[0], buffer, sizeof buffer)) > 0;) output.append(buffer, got);
  close(channel[0]);
  if (spawned != 0) return std::nullopt;
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  const double best = std::strtod(output.c_str(), nullptr);
  // Written as a negation so that NaN is rejected along with zero and the child's -1; output
  // without a number parses as zero.
  if (!(best > 0)) return std::nullopt;
  return best;
}

}  // namespace orvbench
