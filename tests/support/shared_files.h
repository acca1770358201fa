#pragma once
// The real-world files beside the project (../shared) that some tests read. Where they are
// missing a test skips with the reason; under continuous integration (CI=true) it fails, so
// that a machine without them cannot pass by skipping.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

namespace orvtest {

inline const std::filesystem::path kSharedDirectory = ORVCSS_SHARED_DIR;
inline const std::filesystem::path kSharedCorpus = kSharedDirectory / "corpus";

// ../shared/<relativePath> whole, or nothing where it cannot be read.
inline std::optional<std::string> readSharedFile(std::string_view relativePath) {
  std::ifstream in(kSharedDirectory / relativePath, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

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

// Reads ../shared/<path> into the std::string variable, or ends the test: a failure under
// CI=true, else a skip.
#define ORVTEST_READ_SHARED_OR_SKIP(variable, path)              \
  std::string variable;                                          \
  if (const auto sharedText = ::orvtest::readSharedFile(path)) { \
    variable = *sharedText;                                      \
  } else if (::orvtest::inContinuousIntegration()) {             \
    FAIL() << "../shared/" << (path) << " is missing (CI=true)"; \
  } else {                                                       \
    GTEST_SKIP() << "../shared/" << (path) << " is missing";     \
  }
