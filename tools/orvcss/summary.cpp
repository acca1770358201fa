/*
 * Keeps one process-wide quiet flag, so setQuiet has to run before the output it is meant to
 * silence.
 */
#include "orvcss/summary.h"

#include <cstdio>

namespace orvtool {
namespace {
bool quietSet = false;
}

void setQuiet(bool quiet) { quietSet = quiet; }

void printSummary(const std::string& line) {
  if (!quietSet) std::fputs((line + "\n").c_str(), stderr);
}

bool progressWanted(const Host& host) { return !quietSet && host.stderrIsTerminal(); }

}  // namespace orvtool
