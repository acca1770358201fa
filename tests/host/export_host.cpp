/*
 * Runs the export entry point the way a host does and gathers what came out, so that tests only
 * compare results. Both export functions pass their call to one shared routine, which makes the
 * document block, sets the cursor, arms the fault and checks afterwards that cursor and document
 * are unchanged. Around it each function compares the number of live blocks before and after. The
 * remaining functions build small style records and cut the exported text back into rules.
 */
#include "export_host.h"

#include <gtest/gtest.h>

#include "hostblocks/document_writer.h"
#include "orvcss/orvcss.h"

namespace orvtest {
namespace {

// What both destinations share: the document block made and checked, the cursor, the fault.
template <typename Call>
unsigned short runExport(const Bytes& document, const std::optional<FaultPlan>& fault, Call call) {
  OwnedBlock input(allocBlock(document));
  setCursor(distinctCursor());
  if (fault) {
    // Reported without stopping, so the export still runs and the checks below still apply.
    if (!faultsAvailable()) ADD_FAILURE() << "a fault needs the POSIX host layer";
    injectFault(fault->kind, fault->nth, fault->persistent);
  }
  const unsigned short code = call(input.get());
  // Cleared before anything else is done with the blocks, as a persistent fault would otherwise
  // also strike the checks and the clean-up.
  if (fault) clearFaults();
  EXPECT_EQ(currentCursor(), distinctCursor()) << "the cursor is restored";
  EXPECT_EQ(readBlock(input.get()), document) << "the host's block is only read";
  return code;
}

}  // namespace

std::string MemoryExport::text() const {
  EXPECT_TRUE(!block.empty() && block.back() == 0) << "the text is followed by one zero byte";
  return block.empty() ? std::string() : std::string(block.begin(), block.end() - 1);
}

MemoryExport exportToMemory(const Bytes& document, std::optional<FaultPlan> fault) {
  const std::optional<std::size_t> liveBefore = liveBlocks();
  MemoryExport result;
  {
    // The inner scope releases the output before the blocks are counted again; its bytes are
    // copied out first. The input block is already gone when the shared routine returns.
    OwnedBlock output;
    result.code = runExport(document, fault, [&](Handle input) {
      return Orv_Export(input, kInvalidFile, output.receive(), nullptr, &result.bytesWritten);
    });
    result.delivered = output.get() != nullptr;
    if (result.delivered) result.block = readBlock(output.get());
  }
  if (liveBefore) {
    EXPECT_EQ(liveBlocks(), liveBefore) << "a block was left behind";
  }
  return result;
}

FileExport exportToFile(const Bytes& document, const std::string& initial, std::size_t position,
                        std::optional<FaultPlan> fault) {
  const std::optional<std::size_t> liveBefore = liveBlocks();
  FileExport result;
  TempFile file(initial, position);
  // A valid place for a handle is passed although the output goes to a file, to show that it stays
  // null.
  void* untouched = nullptr;
  result.code = runExport(document, fault, [&](Handle input) {
    return Orv_Export(input, file.handle(), &untouched, nullptr, &result.bytesWritten);
  });
  EXPECT_EQ(untouched, nullptr) << "file output stores no handle";
  result.content = file.content();
  if (liveBefore) {
    EXPECT_EQ(liveBlocks(), liveBefore) << "a block was left behind";
  }
  return result;
}

Bytes documentOf(const std::vector<Bytes>& records) { return orv::document::packDocument(records); }

Bytes firstStyle() { return RecordBuilder(u"First", orv::record::kCharacterStyle).bytes(); }

RecordBuilder emphasisStyle(std::u16string_view name) {
  RecordBuilder style(name, orv::record::kCharacterStyle);
  style.field(orv::record::kItalic, 1).field(orv::record::kCharAttrMask, orv::record::charbit::kItalic);
  return style;
}

RecordBuilder paragraphStyle(std::u16string_view name) {
  RecordBuilder style(name, orv::record::kParagraphStyle);
  style.field(orv::record::kListType, 1);
  return style;
}

// Collects lines until one is exactly a closing brace, which ends the rule and is kept as its last
// line. "A {", a declaration and "}", each followed by a line break, give one rule of three lines.
// Empty text gives no rules.
std::vector<std::vector<std::string>> rulesOf(const std::string& text) {
  std::vector<std::vector<std::string>> rules;
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find("\r\n", at);
    if (end == std::string::npos) {
      ADD_FAILURE() << "text after the last line break: " << text.substr(at);
      break;
    }
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
    if (lines.back() == "}") {
      rules.push_back(std::move(lines));
      // A vector that was moved from is in an unspecified state, so it is cleared before the next
      // rule's lines go in.
      lines.clear();
    }
  }
  EXPECT_TRUE(lines.empty()) << "an unfinished rule at the end";
  return rules;
}

}  // namespace orvtest
