/*
 * Draws by returning to the start of the line and overwriting it.
 */
#include "orvcss/progress_bar.h"

#include <cstdio>

namespace orvtool {
namespace {
constexpr std::size_t kWidth = 40;
}

void ProgressBar::show(std::size_t done) const {
  // A total of 0 shows a full bar; otherwise done must not exceed total_, or kWidth - filled wraps
  // round.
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
  blank.append(kWidth + 32, ' ');
  blank += '\r';
  std::fputs(blank.c_str(), stderr);
  std::fflush(stderr);
}

}  // namespace orvtool
