// Import cases as CSS text and the expected dump of the record block it gives. Each file
// in golden/ holds cases of one area:
//
//   === name of the case
//   CSS text
//   --- expected
//   dump of the record block (or "code N" for a failed import)
//
// ORVCSS_REBASELINE=1 rewrites the expected parts from the current results; review the
// diff of every rebaseline by hand.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "import_runner.h"
#include "record_dump.h"

namespace orv::testing {
namespace {

constexpr std::string_view kCaseMark = "=== ";
constexpr std::string_view kExpectedMark = "--- expected";

struct GoldenCase {
  std::string name;
  std::string css;
  std::string expected;
};

struct GoldenFile {
  std::string preamble;  // comment lines before the first case
  std::vector<GoldenCase> cases;
};

GoldenFile readGoldenFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  GoldenFile file;
  std::string line;
  std::string* target = &file.preamble;
  while (std::getline(in, line)) {
    if (line.starts_with(kCaseMark)) {
      file.cases.push_back({line.substr(kCaseMark.size()), "", ""});
      target = &file.cases.back().css;
    } else if (line == kExpectedMark && !file.cases.empty()) {
      target = &file.cases.back().expected;
    } else {
      *target += line + "\n";
    }
  }
  // Blank lines only separate cases.
  for (GoldenCase& c : file.cases)
    for (std::string* part : {&c.css, &c.expected})
      while (part->ends_with("\n\n")) part->pop_back();
  return file;
}

void writeGoldenFile(const std::filesystem::path& path, const GoldenFile& file) {
  std::ofstream out(path, std::ios::binary);
  out << file.preamble;
  for (const GoldenCase& c : file.cases)
    out << kCaseMark << c.name << "\n" << c.css << kExpectedMark << "\n" << c.expected << "\n";
}

std::string actualDump(const std::string& css) {
  // The text ends with the line feed the file gives its last line.
  const ImportResult result = runImport(css);
  if (result.code != 0) return "code " + std::to_string(result.code) + "\n";
  return dumpRecordBlock(ByteView(result.block.data(), result.block.size()));
}

std::vector<std::filesystem::path> goldenFiles() {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(ORVCSS_SOURCE_DIR "/tests/import/golden"))
    if (entry.path().extension() == ".txt") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

TEST(ImportGolden, EveryCaseGivesItsExpectedRecords) {
  const char* rebaseline = std::getenv("ORVCSS_REBASELINE");
  const bool rewrite = rebaseline != nullptr && std::string(rebaseline) == "1";
  const auto files = goldenFiles();
  ASSERT_FALSE(files.empty());
  for (const auto& path : files) {
    GoldenFile file = readGoldenFile(path);
    for (GoldenCase& c : file.cases) {
      const std::string actual = actualDump(c.css);
      if (rewrite)
        c.expected = actual;
      else
        EXPECT_EQ(actual, c.expected) << path.filename().string() << ": " << c.name;
    }
    if (rewrite) writeGoldenFile(path, file);
  }
}

}  // namespace
}  // namespace orv::testing
