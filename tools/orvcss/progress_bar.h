#pragma once
// A one-line progress bar on standard error, redrawn in place.
#include <cstddef>
#include <string>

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

}  // namespace orvtool
