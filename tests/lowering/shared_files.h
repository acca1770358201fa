#pragma once
// Reading the shared test data beside the project (../shared). Where it is absent a test skips
// with a message, and fails instead under CI=true, where the data must be there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

namespace orv::testing {

inline std::optional<std::string> readSharedFile(std::string_view relativePath) {
  const std::filesystem::path path = std::filesystem::path(ORVCSS_SHARED_DIR) / relativePath;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline bool underContinuousIntegration() {
  const char* ci = std::getenv("CI");
  return ci != nullptr && std::string_view(ci) == "true";
}

}  // namespace orv::testing

// Reads ../shared/<path> into the std::string variable, or skips (fails under CI=true).
#define ORV_READ_SHARED_OR_SKIP(variable, path)                           \
  std::string variable;                                                   \
  if (const auto sharedText = ::orv::testing::readSharedFile(path)) {     \
    variable = *sharedText;                                               \
  } else if (::orv::testing::underContinuousIntegration()) {              \
    FAIL() << "../shared/" << (path) << " is missing (CI=true needs it)"; \
  } else {                                                                \
    GTEST_SKIP() << "../shared/" << (path) << " is absent; skipped";      \
  }
