#pragma once
// Results go to standard output; summaries and progress to standard error, unless -q
// silences them. Failures and what a command left out are printed whatever -q says.
#include <string>

#include "orvcss/host.h"

namespace orvtool {

void setQuiet(bool quiet);
// A line saying what a command did, on standard error.
void printSummary(const std::string& line);
// Whether a progress bar is wanted: standard error is a terminal and -q was not given.
bool progressWanted(const Host& host);

}  // namespace orvtool
