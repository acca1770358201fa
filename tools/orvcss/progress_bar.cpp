#include "orvcss/progress_bar.h"

#include <cstdio>

namespace orvtool {
namespace {
constexpr std::size_t kWidth = 40;
}

void ProgressBar::show(std::size_t done) const {
  const std::size_t filled = total_ == 0 ? kWidth : done * kWidth / total_;
  std::string line = "\r[" + std::string(filled, '#') + std::string(kWidth - filled, '.') + "] " +
                     std::to_string(done) + "/" + std::to_string(total_);
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
}

void ProgressBar::finish() const {
  std::fputs(("\r" + std::string(kWidth + 32, ' ') + "\r").c_str(), stderr);
  std::fflush(stderr);
}

}  // namespace orvtool
