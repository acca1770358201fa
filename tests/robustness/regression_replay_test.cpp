// The inputs kept from the fuzzers' findings (regressions/<target>/), replayed through the
// same target with the same checks: each stays mended.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "checked_call.h"
#include "properties/call_checks.h"
#include "properties/targets.h"

namespace orvrobust {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> contentOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(FuzzRegressions, EveryKeptFindingPassesItsTarget) {
  const fs::path kept = ORVCSS_SOURCE_DIR "/tests/robustness/regressions";
  int replayed = 0;
  // A plain file lying directly under the kept folder is skipped; only subdirectories hold inputs.
  // The iteration order is unspecified, so no input may depend on another having run first.
  for (const fs::directory_entry& directory : fs::directory_iterator(kept)) {
    if (!directory.is_directory()) continue;
    // The directory's name is the lookup key, so a finding must lie in a folder spelled exactly
    // like its target. An unknown name ends the whole test here instead of being passed over.
    const orvfuzz::Target* target = orvfuzz::findTarget(directory.path().filename().string());
    ASSERT_NE(target, nullptr) << directory.path() << " names no fuzz target";
    for (const fs::directory_entry& input : fs::directory_iterator(directory)) {
      const std::vector<std::uint8_t> bytes = contentOf(input.path());
      // The trace adds the input's path to any failure reported inside the checks, which see only
      // bytes.
      SCOPED_TRACE(input.path().string());
      checksHold([&] { target->run(orv::ByteView(bytes.data(), bytes.size())); });
      ++replayed;
    }
  }
  RecordProperty("replayed", replayed);
}

}  // namespace
}  // namespace orvrobust
