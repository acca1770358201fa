#pragma once
// A one-line progress bar on standard error, redrawn in place.
#include <chrono>
#include <cstddef>
#include <string>

#include "orvcss/host.h"

namespace orvtool {

class ProgressBar {
 public:
  explicit ProgressBar(std::size_t total) : total_(total) {}
  void show(std::size_t done) const;
  // Clears the line again.
  void finish() const;

 private:
  std::size_t total_;
};

// The progress of one input's records, drawn where a progress bar is wanted (summary.h) once
// the work has taken more than a second; the bar is cleared when the work ends.
class RecordProgress {
 public:
  RecordProgress(const Host& host, std::size_t total);
  ~RecordProgress();
  RecordProgress(const RecordProgress&) = delete;
  RecordProgress& operator=(const RecordProgress&) = delete;

  void advance();

 private:
  ProgressBar bar_;
  bool wanted_;
  bool shown_ = false;
  std::size_t done_ = 0;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  std::chrono::steady_clock::time_point lastDrawn_{};
};

}  // namespace orvtool
