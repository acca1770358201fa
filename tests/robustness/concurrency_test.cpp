// Imports and exports of every kind running at once on 8 threads: each call gives exactly
// what the same call gives alone, and together they leave no block behind. Run under
// ThreadSanitizer (the tsan preset) this also shows that the calls share no unguarded state.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "orvcss/host_posix.h"
#include "properties/call_checks.h"
#include "sample_inputs.h"

namespace orvrobust {
namespace {

// What a call gives: its code and the bytes it delivers (records or text).
struct Result {
  unsigned code = 0;
  std::string bytes;
  bool operator==(const Result&) const = default;
};

struct Job {
  std::string what;
  unsigned code;  // of the call alone
  std::function<Result()> call;
};

Result importResult(const void* text) {
  const orvfuzz::ImportOutcome outcome = orvfuzz::importText(text);
  return {outcome.code, std::string(outcome.block.begin(), outcome.block.end())};
}

Result exportResult(const std::vector<std::uint8_t>& document, orvfuzz::Destination destination) {
  const orvfuzz::ExportOutcome outcome =
      orvfuzz::exportDocument(orv::ByteView(document.data(), document.size()), destination);
  return {outcome.code, outcome.text};
}

std::u16string utf16Of(const std::string& css, bool swapped) {
  std::u16string text = u"\xFEFF" + std::u16string(css.begin(), css.end());
  if (swapped) {
    for (char16_t& unit : text) unit = static_cast<char16_t>((unit << 8) | (unit >> 8));
  }
  return text;
}

std::vector<Job> jobs() {
  // The inputs live as long as the jobs that point into them.
  static const std::string small = variedStyleSheet(40);
  static const std::string large = variedStyleSheet(600);
  static const std::string hostile = "p { margin: 99999999999999999999pt; color: rgb(1e9,-1,300%) } q { : } {";
  static const std::u16string wide = utf16Of(variedStyleSheet(70), false);
  static const std::u16string swapped = utf16Of(variedStyleSheet(70), true);
  static const std::vector<std::uint8_t> document = documentOf(variedStyleSheet(150));
  static const std::vector<std::uint8_t> refused = documentOf("p.a { color: red } p#b { color: blue }");
  static const std::vector<std::uint8_t> cut(document.begin(), document.end() - 1);
  return {
      {"import of a small sheet", 0, [] { return importResult(small.c_str()); }},
      {"import of a large sheet", 0, [] { return importResult(large.c_str()); }},
      {"import of a hostile sheet", 0, [] { return importResult(hostile.c_str()); }},
      {"import of UTF-16", 0, [] { return importResult(wide.c_str()); }},
      {"import of swapped UTF-16", 0, [] { return importResult(swapped.c_str()); }},
      {"import of an empty text", 1, [] { return importResult(""); }},
      {"import of a comment", 9, [] { return importResult("/* no rule */"); }},
      {"export to memory", 0, [] { return exportResult(document, orvfuzz::Destination::Memory); }},
      {"export to a file", 0, [] { return exportResult(document, orvfuzz::Destination::File); }},
      {"export of a refused name", 11, [] { return exportResult(refused, orvfuzz::Destination::Memory); }},
      {"export of a cut document", 1, [] { return exportResult(cut, orvfuzz::Destination::File); }},
  };
}

TEST(Concurrency, CallsOnEightThreadsGiveWhatEachGivesAlone) {
  const std::vector<Job> all = jobs();
  std::vector<Result> alone;
  for (const Job& job : all) alone.push_back(job.call());
  for (std::size_t j = 0; j < all.size(); ++j) ASSERT_EQ(alone[j].code, all[j].code) << all[j].what;

  constexpr int kThreads = 8;
  constexpr int kRounds = 20;
  const std::size_t liveBefore = OrvHost_LiveBlocks();
  std::vector<std::vector<std::string>> failures(kThreads);
  {
    const orvfuzz::ConcurrentCalls concurrent;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&, t] {
        // Each thread starts at another job, so that different calls overlap.
        for (std::size_t n = 0; n < kRounds * all.size(); ++n) {
          const std::size_t j = (n + static_cast<std::size_t>(t) * 5) % all.size();
          try {
            if (!(all[j].call() == alone[j])) failures[t].push_back(all[j].what + " differs from the call alone");
          } catch (const orvfuzz::Violation& violation) {
            failures[t].push_back(all[j].what + ": " + violation.what());
          }
        }
      });
    }
    for (std::thread& thread : threads) thread.join();
  }
  for (const std::vector<std::string>& ofThread : failures) {
    for (const std::string& failure : ofThread) ADD_FAILURE() << failure;
  }
  EXPECT_EQ(OrvHost_LiveBlocks(), liveBefore) << "blocks were left behind";
}

}  // namespace
}  // namespace orvrobust
