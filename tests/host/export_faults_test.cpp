// Export failures as a host meets them: the code, nothing delivered, no block left behind,
// and a file that keeps what was written, cut where writing began.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "export_host.h"
#include "hostblocks/document_writer.h"
#include "orvcss/orvcss.h"

namespace orvtest {
namespace {

using namespace orv::record;

// Enough styles for several flushes.
Bytes longDocument(std::string& text) {
  // The table begins with a style that makes no rule, so the expected text starts with Emphasis0.
  // The text is built beside the records, in the same order, and serves as the reference for what
  // a file may hold after a fault.
  std::vector<Bytes> records{firstStyle()};
  text.clear();
  for (int i = 0; i < 800; ++i) {
    const std::string number = std::to_string(i);
    records.push_back(emphasisStyle(u"Emphasis" + std::u16string(number.begin(), number.end())).bytes());
    text += "Emphasis" + number + " {\r\n\tfont-style: italic;\r\n}\r\n";
  }
  return documentOf(records);
}

TEST(ExportFaults, MemoryOutputThatCannotBeAllocatedGrownOrLockedIsNoMemory) {
  ORVTEST_REQUIRE_FAULTS();
  std::string text;
  const Bytes document = longDocument(text);
  // A rule is 37 bytes plus the digits of its number, which makes 31890 bytes for 800 styles. If
  // the text were much shorter, the third resize or the fourth lock might never be reached and
  // their faults would not strike.
  ASSERT_GT(text.size(), 3 * 8000u);
  struct Row {
    const char* what;
    FaultPlan fault;
    unsigned short code;
  };
  // The faults are counted from the moment the document block exists, so the first allocation is
  // the export's own. The code depends on whose block fails: lock 1 is the document's and reads as
  // bad input, while locks 2 and 4 are the output's and mean no memory.
  const Row rows[] = {
      {"the one-byte block", {Fault::Alloc, 1}, 3},        {"the first resize", {Fault::Realloc, 1}, 3},
      {"a later resize", {Fault::Realloc, 3}, 3},          {"every resize", {Fault::Realloc, 1, true}, 3},
      {"the document block's lock", {Fault::Lock, 1}, 1},  {"the first lock of the output", {Fault::Lock, 2}, 3},
      {"a later lock of the output", {Fault::Lock, 4}, 3},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const MemoryExport call = exportToMemory(document, row.fault);
    EXPECT_EQ(call.code, row.code);
    EXPECT_FALSE(call.delivered) << "nothing is delivered after a failure";
    EXPECT_EQ(call.bytesWritten, kCountUnset);
  }
}

TEST(ExportFaults, AFileThatCannotBeCutOrWrittenIsOutputFailed) {
  ORVTEST_REQUIRE_FAULTS();
  std::string text;
  const Bytes document = longDocument(text);
  // The old content is longer than the whole export, so a file that was not cut would show dashes
  // behind the new text. Writing starts at 4, right after "keep".
  const std::string before = "keep" + std::string(50000, '-');
  struct Row {
    const char* what;
    FaultPlan fault;
    std::size_t textBytes;  // of the export's text in the file afterwards; npos: file untouched
  };
  // The first piece: the rules up to the first that brings 6000 bytes or more.
  std::size_t firstPiece = 0;
  while (firstPiece < 6000) firstPiece = text.find("}\r\n", firstPiece) + 3;
  // Rules 0 to 9 take 38 bytes each, 10 to 99 take 39 and later ones 40. That is 3890 bytes for
  // the first hundred, and 53 more rules bring 6010, the first total to reach 6000. A failed
  // second write thus leaves 6010 bytes of text, a short first write 6009.
  const Row rows[] = {
      {"the end of the file cannot be set", {Fault::SetEnd, 1}, std::string::npos},
      {"the first write fails", {Fault::Write, 1}, 0},
      {"the second write fails", {Fault::Write, 2}, firstPiece},
      {"the first write is short", {Fault::ShortWrite, 1}, firstPiece - 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const FileExport call = exportToFile(document, before, 4, row.fault);
    EXPECT_EQ(call.code, 5);
    EXPECT_EQ(call.bytesWritten, kCountUnset);
    // Once the file is cut, a failure does not bring the old tail back; only a failed cut leaves
    // the content whole.
    const std::string expected = row.textBytes == std::string::npos ? before : "keep" + text.substr(0, row.textBytes);
    // Compared as a condition so that a mismatch prints the two sizes instead of tens of thousands
    // of characters.
    EXPECT_TRUE(call.content == expected)
        << "file of " << call.content.size() << " bytes, expected " << expected.size();
  }
}

// The name is checked for every exported style, before its declarations, after the styles
// before it were converted; the whole export fails and nothing is delivered or written.
TEST(ExportFaults, EveryCharacterThatCssReadsAsSyntaxRefusesTheExport) {
  // Each refused character gets a document of its own, since the first bad name already ends the
  // export and would hide the others.
  for (const char16_t refused : std::u16string(u"#{}/@\\")) {
    SCOPED_TRACE(testing::Message() << "character " << static_cast<char>(refused));
    std::string text;
    std::vector<Bytes> records{firstStyle()};
    // The names run from "Fine a" to "Fine z" and start over after 26, so many good styles, some
    // of the same name, come before the refused one.
    for (int i = 0; i < 300; ++i) records.push_back(emphasisStyle(u"Fine " + std::u16string(1, u'a' + i % 26)).bytes());
    records.push_back(emphasisStyle(u"Text" + std::u16string(1, refused) + u"Body").bytes());
    records.push_back(emphasisStyle(u"Later").bytes());
    const Bytes document = documentOf(records);

    const MemoryExport memory = exportToMemory(document);
    EXPECT_EQ(memory.code, 11);
    EXPECT_FALSE(memory.delivered);
    EXPECT_EQ(memory.bytesWritten, kCountUnset);

    const FileExport file = exportToFile(document, "keep|old text", 5);
    EXPECT_EQ(file.code, 11);
    // The old text behind position 5 is lost although the export fails: the file is cut before the
    // names are checked.
    EXPECT_EQ(file.content, "keep|") << "no text is written before every style is converted";
  }
}

TEST(ExportFaults, ARefusedNameOfASkippedStyleIsNeverChecked) {
  // The slash would give code 11 in an exported style. Kind 3 takes this style out of the export,
  // so the call succeeds and only the style after it makes a rule.
  const Bytes document =
      documentOf({firstStyle(), emphasisStyle(u"Other/kind").field(kStyleKind, 3).bytes(), emphasisStyle().bytes()});
  const MemoryExport memory = exportToMemory(document);
  EXPECT_EQ(memory.code, 0);
  EXPECT_EQ(memory.text(), "Emphasis {\r\n\tfont-style: italic;\r\n}\r\n");
}

// With several faults at once the first met decides: the document, then the output block or
// the file, then the style names.
TEST(ExportFaults, FailuresAreMetInTheirOrder) {
  ORVTEST_REQUIRE_FAULTS();
  // Each document carries a refused name, which alone gives 11. Any other code in the rows
  // therefore shows a failure that was met before the names.
  const auto withVersion = [](std::uint16_t version) {
    Bytes document = documentOf({firstStyle(), emphasisStyle(u"Bad/name").bytes()});
    orv::MutableByteView(document.data(), document.size()).putU16(orv::document::kFormatVersion, version);
    return document;
  };
  struct Row {
    const char* what;
    Bytes document;
    bool memory, outputBlock;
    std::optional<FaultPlan> fault;
    unsigned short code;
  };
  const Row rows[] = {
      {"old version, no output block", withVersion(899), true, false, std::nullopt, 1},
      {"new version, no output block", withVersion(1801), true, false, std::nullopt, 10},
      {"no output block, no memory", withVersion(1800), true, false, FaultPlan{Fault::Alloc, 1}, 5},
      {"no memory, refused name", withVersion(1800), true, true, FaultPlan{Fault::Alloc, 1}, 3},
      {"file not cut, refused name", withVersion(1800), false, false, FaultPlan{Fault::SetEnd, 1}, 5},
      {"old version, file not cut", withVersion(899), false, false, FaultPlan{Fault::SetEnd, 1}, 1},
      {"refused name", withVersion(1800), true, true, std::nullopt, 11},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    OwnedBlock input(allocBlock(row.document));
    TempFile file("text");
    OwnedBlock output;
    // Injected only after the document block and the file exist, so that setting them up does not
    // use up the fault meant for the export.
    if (row.fault) injectFault(row.fault->kind, row.fault->nth, row.fault->persistent);
    const unsigned short code = Orv_Export(input.get(), row.memory ? kInvalidFile : file.handle(),
                                           row.outputBlock ? output.receive() : nullptr, nullptr, nullptr);
    clearFaults();
    EXPECT_EQ(code, row.code);
    EXPECT_EQ(output.get(), nullptr);
  }
}

}  // namespace
}  // namespace orvtest
