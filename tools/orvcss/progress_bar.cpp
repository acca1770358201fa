/*
 * Redraws one line on standard error, each write starting with a carriage return so that it covers
 * the last. RecordProgress counts every advance, reads the clock on each 256th, and its destructor
 * wipes the line only if a bar was drawn.
 */
#include "orvcss/progress_bar.h"

#include <cstdio>

#include "orvcss/summary.h"

namespace orvtool {
namespace {
constexpr std::size_t kWidth = 40;
}

void ProgressBar::show(std::size_t done) const {
  // A total of 0 shows a full bar instead of dividing by zero; 512 of 2000 fills 10 of 40.
  const std::size_t filled = total_ == 0 ? kWidth : done * kWidth / total_;
  std::string line = "\r[";
  line.append(filled, '#');
  line.append(kWidth - filled, '.');
  line += "] " + std::to_string(done) + "/" + std::to_string(total_);
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
}

void ProgressBar::finish() const {
  std::string blank = "\r";
  // The 32 extra columns cover the brackets, the space and the counts.
  blank.append(kWidth + 32, ' ');
  blank += '\r';
  std::fputs(blank.c_str(), stderr);
  std::fflush(stderr);
}

RecordProgress::RecordProgress(const Host& host, std::size_t total) : bar_(total), wanted_(progressWanted(host)) {}

RecordProgress::~RecordProgress() {
  if (shown_) bar_.finish();
}

void RecordProgress::advance() {
  // The clock is read every few records only; a bar is redrawn at most ten times a second.
  constexpr std::size_t kRecordsBetweenLooks = 256;
  ++done_;
  if (!wanted_ || done_ % kRecordsBetweenLooks != 0) return;
  const auto now = std::chrono::steady_clock::now();
  if (now - start_ < std::chrono::seconds(1) || now - lastDrawn_ < std::chrono::milliseconds(100)) return;
  lastDrawn_ = now;
  shown_ = true;
  bar_.show(done_);
}

}  // namespace orvtool
