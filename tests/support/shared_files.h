#pragma once
// The real-world files beside the project (../shared) that some tests read. Where they are
// missing a test skips with the reason; under continuous integration (CI=true) it fails, so
// that a machine without them cannot pass by skipping.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace orvtest {

inline const std::filesystem::path kSharedCorpus = std::filesystem::path(ORVCSS_SHARED_DIR) / "corpus";

inline bool inContinuousIntegration() {
  const char* ci = std::getenv("CI");
  return ci != nullptr && std::string_view(ci) == "true";
}

}  // namespace orvtest

// Ends the test when the directory is missing: a failure under CI=true, else a skip.
#define ORVTEST_NEED_DIRECTORY(directory)                                                         \
  do {                                                                                            \
    if (!std::filesystem::is_directory(directory)) {                                              \
      if (::orvtest::inContinuousIntegration()) FAIL() << (directory) << " is missing (CI=true)"; \
      GTEST_SKIP() << (directory) << " is missing";                                               \
    }                                                                                             \
  } while (false)
