// Imports running on several threads at once give each what it gives alone: the reader
// keeps its state per call.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "import_host.h"
#include "orvcss/orvcss.h"
#include "support/shared_files.h"

namespace orvtest {
namespace {

std::vector<std::string> sheets() {
  std::vector<std::string> texts;
  // Gives sheets of 300, 450, 600 and 750 rules, so the threads work on texts of different length
  // and content.
  for (int i = 0; i < 4; ++i) texts.push_back("/* sheet " + std::to_string(i) + " */\n" + manyRules(300 + 150 * i));
  texts.push_back("@media print { p { color: red } }\nh1, h2 { font: bold 12pt Arial } td { border: 1px solid }");
  // Style sheets as people write them, where the corpus is at hand.
  for (const char* name : {"normalize.css", "animate.css", "pico.css"}) {
    std::ifstream in(kSharedCorpus / name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Reading through rdbuf() leaves the flags of in alone, so they still tell whether the file
    // opened. Outside CI a missing file just leaves its sheet out.
    if (in)
      texts.push_back(text.str());
    else if (inContinuousIntegration())
      ADD_FAILURE() << kSharedCorpus / name << " is missing (CI=true)";
  }
  return texts;
}

TEST(ImportThreads, OverlappingImportsGiveWhatEachGivesAlone) {
  const std::vector<std::string> texts = sheets();
  std::vector<ImportCall> alone;
  for (const std::string& text : texts) {
    alone.push_back(callImport(text));
    ASSERT_EQ(alone.back().code, ORV_OK);
  }
  constexpr int kRounds = 3;
  // Sized before any thread starts: each thread appends only to its own element, and the outer
  // vector never moves, so no lock is needed. The texts are only read.
  std::vector<std::vector<ImportCall>> together(texts.size());
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < texts.size(); ++i)
    threads.emplace_back([&, i] {
      for (int round = 0; round < kRounds; ++round) together[i].push_back(callImport(texts[i]));
    });
  // No fatal assertion may stand between starting and joining, since returning with a joinable
  // thread ends the process. After the joins the results can be read here.
  for (std::thread& thread : threads) thread.join();
  for (std::size_t i = 0; i < texts.size(); ++i) {
    for (const ImportCall& call : together[i]) {
      EXPECT_EQ(call.code, alone[i].code) << "sheet " << i;
      EXPECT_TRUE(call.block == alone[i].block) << "sheet " << i << " differs from its import alone";
    }
  }
}

}  // namespace
}  // namespace orvtest
