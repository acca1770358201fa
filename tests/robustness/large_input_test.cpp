// Inputs far larger than any real style sheet or document: each completes with the result
// its small counterpart predicts, in time and memory that grow with its size, not faster.
// The sizes are the full ones in an optimised build without sanitizers (the release preset)
// and a tenth of them in the sanitizer builds, which are many times slower; memory is bounded
// in the optimised build only.
#include <gtest/gtest.h>
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "hostblocks/document_writer.h"
#include "hostblocks/record_block.h"
#include "properties/call_checks.h"
#include "properties/targets.h"
#include "sample_inputs.h"
#include "support/record_builder.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__) || !defined(NDEBUG)
#define ORVROBUST_REDUCED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define ORVROBUST_REDUCED 1
#endif
#endif

namespace orvrobust {
namespace {

#ifdef ORVROBUST_REDUCED
constexpr std::size_t kScale = 10;
#else
constexpr std::size_t kScale = 1;
#endif
// The sanitizers' shadow memory and quarantine swamp what the filter itself uses.
constexpr bool kBoundsMemory = kScale == 1;

// Resident memory now and at its peak, from /proc/self/status, in bytes; 0 where unknown.
std::size_t residentMemory(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.starts_with(field)) return std::stoull(line.substr(std::strlen(field))) * 1024;
  }
  return 0;
}

// How long a call takes and how far above the memory in use before it the peak rises.
struct Cost {
  double seconds = 0;
  std::size_t memory = 0;
};

template <class Call>
Cost costOf(Call&& call) {
  // Memory freed before is given back, and writing 5 to clear_refs starts the peak afresh.
  malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";
  const std::size_t before = residentMemory("VmRSS:");
  const auto start = std::chrono::steady_clock::now();
  call();
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  const std::size_t peak = residentMemory("VmHWM:");
  return {elapsed.count(), peak > before ? peak - before : 0};
}

// Ten times the input may cost at most thirty times the time (a quadratic cost would take a
// hundred), with a second of slack for the noise of small measurements.
void expectProportional(const Cost& tenth, const Cost& whole, const char* what) {
  EXPECT_LT(whole.seconds, 30 * tenth.seconds + 1.0)
      << what << ": " << tenth.seconds << " s for a tenth, " << whole.seconds << " s for the whole";
  std::printf("%s: %.2f s for a tenth, %.2f s for the whole, peak memory +%zu MB\n", what, tenth.seconds, whole.seconds,
              whole.memory >> 20);
}

// What the filter may use for an input of its size; checked where the memory is its own.
void expectMemoryWithin(const Cost& cost, std::size_t budget, const char* what) {
  if (kBoundsMemory) {
    EXPECT_LT(cost.memory, budget) << what;
  }
}

orvfuzz::ImportOutcome importOf(const std::string& css) { return orvfuzz::importText(css.c_str()); }

std::uint32_t recordCountOf(const orvfuzz::ImportOutcome& outcome) {
  return orv::recordblock::parse(orv::ByteView(outcome.block.data(), outcome.block.size())).recordCount;
}

// The same rules over and over: every copy after the first repeats selectors already made,
// so the records are those of one copy.
TEST(LargeInputs, AHundredMegabyteStyleSheetGivesTheRecordsOfItsDistinctRules) {
  const std::string copy = variedStyleSheet(4000);
  const std::size_t size = 100'000'000 / kScale;
  std::string tenth;
  while (tenth.size() < size / 10) tenth += copy;
  std::string whole;
  whole.reserve(10 * tenth.size());
  for (int i = 0; i < 10; ++i) whole += tenth;

  const orvfuzz::ImportOutcome once = importOf(copy);
  ASSERT_EQ(once.code, 0u);
  orvfuzz::ImportOutcome ofTenth, ofWhole;
  const Cost tenthCost = costOf([&] { ofTenth = importOf(tenth); });
  const Cost wholeCost = costOf([&] { ofWhole = importOf(whole); });
  ASSERT_EQ(ofWhole.code, 0u);
  EXPECT_TRUE(ofWhole.block == once.block) << "the records differ from those of one copy";
  EXPECT_TRUE(ofTenth.block == once.block);
  expectMemoryWithin(wholeCost, 8 * whole.size() + (256u << 20), "memory beyond a few times the text");
  expectProportional(tenthCost, wholeCost, "style sheet of 100 MB / scale");
}

// A thousand selectors, each given a thousand times with a new value: the last one counts,
// as if each selector had one rule with its last value.
TEST(LargeInputs, AMillionRulesGiveWhatTheirLastRulesGive) {
  constexpr int kSelectors = 1000;
  const auto rules = [](int count) {
    std::string css;
    for (int i = 0; i < count; ++i) {
      const int round = i / kSelectors;
      css += "p.c" + std::to_string(i % kSelectors) + " { margin-left: " + std::to_string(round % 97) + "pt; color: #" +
             std::to_string(100000 + round % 900000) + " }\n";
    }
    return css;
  };
  const int count = static_cast<int>(1'000'000 / kScale);
  std::string last;
  const int lastRound = count / kSelectors - 1;
  for (int s = 0; s < kSelectors; ++s) {
    last += "p.c" + std::to_string(s) + " { margin-left: " + std::to_string(lastRound % 97) + "pt; color: #" +
            std::to_string(100000 + lastRound % 900000) + " }\n";
  }

  const std::string tenth = rules(count / 10);
  const std::string whole = rules(count);
  orvfuzz::ImportOutcome ofTenth, ofWhole;
  const Cost tenthCost = costOf([&] { ofTenth = importOf(tenth); });
  const Cost wholeCost = costOf([&] { ofWhole = importOf(whole); });
  ASSERT_EQ(ofWhole.code, 0u);
  EXPECT_EQ(recordCountOf(ofWhole), static_cast<std::uint32_t>(kSelectors));
  EXPECT_TRUE(ofWhole.block == importOf(last).block) << "the records are not those of the last rules";
  expectMemoryWithin(wholeCost, 16 * whole.size() + (256u << 20), "memory beyond a few times the text");
  expectProportional(tenthCost, wholeCost, "a million rules / scale");
}

// A selector of 40000 characters: as one name (longer than a record's name can be), as a
// group of many short selectors, and a name of 32000 characters, which fits a record and
// comes back whole from the export although it is longer than the export's text buffer.
TEST(LargeInputs, SelectorsOf40000Characters) {
  const std::string longName = "p." + std::string(40000 - 2, 'n');
  const orvfuzz::ImportOutcome alone = importOf(longName + " { color: red }\nq { color: blue }");
  ASSERT_EQ(alone.code, 0u);
  const orv::recordblock::Block block = orv::recordblock::parse(orv::ByteView(alone.block.data(), alone.block.size()));
  ASSERT_FALSE(block.records.empty());
  EXPECT_EQ(block.records.back().name, u"q");
  for (const orv::recordblock::Record& record : block.records) {
    EXPECT_LE(record.name.size(), 32766u) << "a name beyond what nameLength can tell";
  }

  std::string group;
  int members = 0;
  for (; group.size() < 40000; ++members) group += (members == 0 ? "s" : ",s") + std::to_string(members);
  const orvfuzz::ImportOutcome grouped = importOf(group + " { font-style: italic }");
  ASSERT_EQ(grouped.code, 0u);
  EXPECT_EQ(recordCountOf(grouped), static_cast<std::uint32_t>(members));

  const std::string fitting = "p." + std::string(32000 - 2, 'f');
  const orvfuzz::ImportOutcome imported = importOf(fitting + " { font-style: italic }");
  ASSERT_EQ(imported.code, 0u);
  const std::vector<std::uint8_t> document = orvfuzz::documentOfRecords(imported);
  const orvfuzz::ExportOutcome exported = orvfuzz::exportDocument(orv::ByteView(document.data(), document.size()));
  ASSERT_EQ(exported.code, 0u);
  // Not compared by EXPECT_EQ, which would print 32000 characters.
  EXPECT_TRUE(exported.text.starts_with(fitting + " {\r\n")) << "the selector is not written whole";
  EXPECT_TRUE(exported.text.ends_with("\r\n\tfont-style: italic;\r\n}\r\n"));
}

// The largest style table a document can count, each style a rule of its own.
TEST(LargeInputs, ADocumentOf65535StylesExportsEveryOne) {
  const auto document = [](std::size_t styles, std::string* expected) {
    std::vector<std::vector<std::uint8_t>> records;
    for (std::size_t i = 0; i < styles; ++i) {
      const std::string name = "Emphasis" + std::to_string(i);
      records.push_back(orvtest::RecordBuilder(std::u16string(name.begin(), name.end()), orv::record::kCharacterStyle)
                            .field(orv::record::kItalic, 1)
                            .field(orv::record::kCharAttrMask, orv::record::charbit::kItalic)
                            .bytes());
      *expected += name + " {\r\n\tfont-style: italic;\r\n}\r\n";
    }
    return orv::document::packDocument(records);
  };
  std::string tenthText, wholeText;
  const std::vector<std::uint8_t> tenth = document(6553, &tenthText);
  const std::vector<std::uint8_t> whole = document(65535, &wholeText);
  orvfuzz::ExportOutcome ofTenth, ofWhole;
  const Cost tenthCost = costOf([&] { ofTenth = orvfuzz::exportDocument(orv::ByteView(tenth.data(), tenth.size())); });
  const Cost wholeCost = costOf([&] { ofWhole = orvfuzz::exportDocument(orv::ByteView(whole.data(), whole.size())); });
  ASSERT_EQ(ofWhole.code, 0u);
  EXPECT_TRUE(ofWhole.text == wholeText) << "the text is not one rule per style, in table order";
  EXPECT_TRUE(ofTenth.text == tenthText);
  expectMemoryWithin(wholeCost, 16 * whole.size() + (256u << 20), "memory beyond a few times the document");
  expectProportional(tenthCost, wholeCost, "a document of 65535 styles");
}

// A sheet of today's constructs over and over, through the lowering: the records of one copy,
// in time that grows with the text.
TEST(LargeInputs, AModernStyleSheetLowersInTimeThatGrowsWithIt) {
  std::string copy = ":root { --gap: 0.5rem; --ink: hsl(210 40% 20%) }\n";
  for (int i = 0; i < 2000; ++i) {
    const std::string n = std::to_string(i);
    copy += ".c" + n + " { --w: " + std::to_string(i % 50) +
            "pt; margin-left: var(--w); color: var(--ink); "
            "padding: calc(var(--gap) + " +
            std::to_string(i % 7) + "pt); .n" + n +
            " { display: inline-flex } }\n"
            "@media print and (min-width: 100px) { p.p" +
            n + " { font-size: " + std::to_string(1 + i % 3) + "rem } }\n";
  }
  const std::size_t size = 20'000'000 / kScale;
  std::string tenth;
  while (tenth.size() < size / 10) tenth += copy;
  std::string whole;
  whole.reserve(10 * tenth.size());
  for (int i = 0; i < 10; ++i) whole += tenth;

  const orvfuzz::ImportOutcome once = orvfuzz::importModernText(copy.c_str());
  ASSERT_EQ(once.code, 0u);
  orvfuzz::ImportOutcome ofTenth, ofWhole;
  const Cost tenthCost = costOf([&] { ofTenth = orvfuzz::importModernText(tenth.c_str()); });
  const Cost wholeCost = costOf([&] { ofWhole = orvfuzz::importModernText(whole.c_str()); });
  ASSERT_EQ(ofWhole.code, 0u);
  EXPECT_TRUE(ofWhole.block == once.block) << "the records differ from those of one copy";
  EXPECT_TRUE(ofTenth.block == once.block);
  // The component values of the text (96 bytes a token) are most of it.
  expectMemoryWithin(wholeCost, 80 * whole.size() + (256u << 20), "memory beyond its share of the text");
  expectProportional(tenthCost, wholeCost, "modern style sheet of 20 MB / scale, lowered");
}

}  // namespace
}  // namespace orvrobust
