// Every style sheet of the shared corpus imports, and its record block is well formed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "hostblocks/record_block.h"
#include "import_runner.h"
#include "support/shared_files.h"

namespace orv::testing {
namespace {

TEST(ImportCorpus, EveryFileGivesAWellFormedRecordBlock) {
  const std::filesystem::path& corpus = orvtest::kSharedCorpus;
  ORVTEST_NEED_DIRECTORY(corpus);
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    if (entry.path().extension() != ".css") continue;
    // Binary mode hands the importer the file's own line ends on every platform.
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const ImportResult result = runImport(text.str());
    // A failed import delivers an empty block, so the test stops here instead of examining it.
    ASSERT_EQ(result.code, 0) << entry.path().filename();
    const ByteView block(result.block.data(), result.block.size());
    EXPECT_EQ(recordblock::findProblem(block), std::nullopt) << entry.path().filename();
    EXPECT_GT(recordblock::parse(block).recordCount, 0u) << entry.path().filename();
    ++files;
  }
  // Without this, a corpus directory holding no .css file would pass with nothing checked.
  // Subdirectories are not searched, and the extension must match in lower case.
  EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace orv::testing
