// The conversion frame and the document block as a host meets them through the exports:
// result codes, what is delivered and what is not, the cursor, the optional pointers.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "hostblocks/document_writer.h"
#include "orvcss/orvcss.h"
#include "support/host_api.h"
#include "support/record_builder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
namespace document = orv::document;

// A character style whose only declaration is font-style: italic, and the rule it becomes.
Bytes emphasisRecord() {
  return orvtest::RecordBuilder(u"Emphasis", orv::record::kCharacterStyle)
      .field(orv::record::kItalic, 1)
      .field(orv::record::kCharAttrMask, orv::record::charbit::kItalic)
      .bytes();
}
const std::string kEmphasisRule = "Emphasis {\r\n\tfont-style: italic;\r\n}\r\n";

Bytes emphasisDocument(std::uint16_t version = document::kNewestVersion) {
  return document::packDocument(std::vector<Bytes>{emphasisRecord()}, version);
}

// Overwrites a field in place. The buffer is not grown, so the offset must already lie inside the
// document.
void putU16(Bytes& bytes, std::size_t offset, std::uint16_t value) {
  orv::MutableByteView(bytes.data(), bytes.size()).putU16(offset, value);
}
void putU32(Bytes& bytes, std::size_t offset, std::uint32_t value) {
  orv::MutableByteView(bytes.data(), bytes.size()).putU32(offset, value);
}

struct ExportCall {
  unsigned short code = 0xFFFF;
  bool delivered = false;
  std::string text;  // the delivered block without its final zero byte
  bool endsWithZero = false;
};

// Orv_Export to memory, checking what every call must keep: the cursor comes back, the host's
// block is unchanged, and no block is left behind.
ExportCall exportToMemory(const Bytes& documentBytes, void* callerData = nullptr, unsigned* bytesWritten = nullptr) {
  // Counted before the input block exists, so that after both blocks are released the number must
  // be the same again. Where the host layer cannot count blocks the value is empty and the check
  // is left out.
  const std::optional<std::size_t> liveBefore = orvtest::liveBlocks();
  orvtest::OwnedBlock input(orvtest::allocBlock(documentBytes));
  orvtest::OwnedBlock output;
  orvtest::setCursor(orvtest::distinctCursor());
  ExportCall call;
  call.code = Orv_Export(input.get(), orvtest::kInvalidFile, output.receive(), callerData, bytesWritten);
  EXPECT_EQ(orvtest::currentCursor(), orvtest::distinctCursor()) << "the cursor is restored";
  EXPECT_EQ(orvtest::readBlock(input.get()), documentBytes) << "the host's block is only read";
  call.delivered = output.get() != nullptr;
  if (call.delivered) {
    const Bytes block = orvtest::readBlock(output.get());
    // The last byte is cut from the text whatever it is, and this flag tells whether it was zero.
    // A delivered block of no bytes leaves the text empty and the flag false, which sets it apart
    // from the one zero byte of an empty text.
    call.endsWithZero = !block.empty() && block.back() == 0;
    if (!block.empty()) call.text.assign(block.begin(), block.end() - 1);
  }
  // Both blocks have to go before the count below; left to the end of the scope, they would still
  // be alive and be taken for leaked ones.
  input.reset();
  output.reset();
  if (liveBefore) {
    EXPECT_EQ(orvtest::liveBlocks(), liveBefore) << "a block was left behind";
  }
  return call;
}

// The cursor checks below mean something only if the system keeps the cursor a test sets.
TEST(CursorHarness, KeepsTheCursorSetAndTellsItFromTheWaitCursor) {
  // Were the distinct cursor null or the same as the wait cursor, a cursor that was never restored
  // could pass the comparison in the other tests.
  ASSERT_NE(orvtest::distinctCursor(), nullptr);
  ASSERT_NE(orvtest::distinctCursor(), orvtest::waitCursor());
  orvtest::setCursor(orvtest::distinctCursor());
  EXPECT_EQ(orvtest::currentCursor(), orvtest::distinctCursor());
}

TEST(ExportEntry, HeaderTestsAndTheVersionRange) {
  struct Row {
    const char* what;
    std::function<void(Bytes&)> change;
    unsigned short code;
  };
  // The row with version 1801 and no tagged sections has two faults at once. Its 10, where missing
  // sections alone give 1, shows that the version is judged first. A style section of length 48
  // and a style count of 0 are no faults: they give an export without rules.
  const Row rows[] = {
      {"version 900", [](Bytes& d) { putU16(d, document::kFormatVersion, 900); }, 0},
      {"version 1800", [](Bytes&) {}, 0},
      {"version 899", [](Bytes& d) { putU16(d, document::kFormatVersion, 899); }, 1},
      {"version 1801", [](Bytes& d) { putU16(d, document::kFormatVersion, 1801); }, 10},
      {"version 1801 without tagged sections",
       [](Bytes& d) {
         putU16(d, document::kFormatVersion, 1801);
         putU16(d, document::kTaggedCount, 0);
       },
       10},
      {"no tagged sections", [](Bytes& d) { putU16(d, document::kTaggedCount, 0); }, 1},
      {"first tagged section at 13", [](Bytes& d) { putU32(d, document::kTaggedOffset, 13); }, 1},
      {"tag with 3 in its upper half", [](Bytes& d) { putU32(d, document::packed::kTaggedSection, 3u << 16); }, 1},
      {"style section of length 48",
       [](Bytes& d) { putU32(d, document::packed::kStyleSection + document::kStyleSectionLength, 48); }, 0},
      {"style count 0", [](Bytes& d) { putU16(d, document::packed::kTableHeader + document::kStyleCount, 0); }, 0},
      {"a record reaching past the block", [](Bytes& d) { d.pop_back(); }, 1},
  };
  for (const Row& row : rows) {
    // A fresh valid document for each row, so that one row's change cannot carry over into the
    // next.
    Bytes bytes = emphasisDocument();
    row.change(bytes);
    const ExportCall call = exportToMemory(bytes);
    EXPECT_EQ(call.code, row.code) << row.what;
    EXPECT_EQ(call.delivered, row.code == 0) << row.what << ": a block is delivered on success only";
  }
}

TEST(ExportEntry, TheTextOfOneStyleAndTheEmptyText) {
  // The oldest accepted version is used here, while the other tests export the newest; both must
  // give the same rule.
  ExportCall call = exportToMemory(emphasisDocument(900));
  EXPECT_EQ(call.text, kEmphasisRule);
  EXPECT_TRUE(call.endsWithZero);

  Bytes noTable = emphasisDocument();
  // With this length the section is taken to hold no style table. The call still succeeds and
  // delivers a block.
  putU32(noTable, document::packed::kStyleSection + document::kStyleSectionLength, 48);
  call = exportToMemory(noTable);
  EXPECT_EQ(call.text, "");
  EXPECT_TRUE(call.endsWithZero) << "an empty text is one zero byte";
}

TEST(ExportEntry, HeadedSectionsAreSteppedAndTaggedOnesThenIgnored) {
  // Two headed sections with data lengths 0 and 10 at offset 40, before the style section.
  const Bytes packed = emphasisDocument();
  // The first headed section starts at 40 and takes 36 bytes of header and no data, so the second
  // starts at 76. That one takes 36 + 10 = 46 bytes, which puts the style section at 122.
  const std::size_t styleSection = 40 + 36 + 46;
  const orv::ByteView source(packed.data(), packed.size());
  const orv::ByteView header = source.slice(0, document::kHeaderSize);
  const orv::ByteView section =
      source.slice(document::packed::kStyleSection, packed.size() - document::packed::kStyleSection);
  // Zero filled, so the two headed sections need only their data lengths written below.
  Bytes bytes(styleSection + section.size(), 0);
  const orv::MutableByteView target(bytes.data(), bytes.size());
  target.copyFrom(0, header.data(), header.size());
  target.copyFrom(styleSection, section.data(), section.size());
  // These fields are changed after the header was copied; done earlier, the copy would overwrite
  // them. The tagged offset copied from the packed document stays as it was, and the tag written
  // below is one that gives code 1 in the version test's rows.
  putU16(bytes, document::kHeadedCount, 2);
  putU32(bytes, document::kHeadedOffset, 40);
  putU32(bytes, document::packed::kTaggedSection, 3u << 16);  // refused if it were visited
  putU32(bytes, 40 + document::kHeadedDataLength, 0);
  putU32(bytes, 40 + 36 + document::kHeadedDataLength, 10);
  EXPECT_EQ(exportToMemory(bytes).text, kEmphasisRule);
}

TEST(ExportEntry, TheDestinationIsOpenedOnlyAfterTheDocument) {
  // 14 bytes fail before the file is touched; 15 bytes with a valid header open, the file is
  // cut where the text would begin, and the walk then finds no tagged section in the block.
  const Bytes packed = emphasisDocument();
  for (const std::size_t size : {std::size_t{14}, std::size_t{15}}) {
    orvtest::TempFile file("previous text", 8);
    orvtest::OwnedBlock input(orvtest::allocBlock(Bytes(packed.begin(), packed.begin() + size)));
    EXPECT_EQ(Orv_Export(input.get(), file.handle(), nullptr, nullptr, nullptr), 1) << size << " bytes";
    // The file is positioned at 8, just behind the word "previous". With 15 bytes the call fails
    // as well, but the rest of the old content is already gone and is not put back.
    EXPECT_EQ(file.content(), size == 14 ? "previous text" : "previous") << size << " bytes";
  }
}

TEST(ExportEntry, NullAndUnusableHandles) {
  orvtest::setCursor(orvtest::distinctCursor());
  orvtest::OwnedBlock output;
  // A null document gives the same code as a damaged one, and the place for the output handle
  // stays null.
  EXPECT_EQ(Orv_Export(nullptr, orvtest::kInvalidFile, output.receive(), nullptr, nullptr), 1);
  EXPECT_EQ(output.get(), nullptr);
  EXPECT_EQ(orvtest::currentCursor(), orvtest::distinctCursor());

  const std::optional<std::size_t> liveBefore = orvtest::liveBlocks();
  orvtest::OwnedBlock input(orvtest::allocBlock(emphasisDocument()));
  EXPECT_EQ(Orv_Export(input.get(), orvtest::kInvalidFile, nullptr, nullptr, nullptr), 5)
      << "memory output needs somewhere to store the handle";
  orvtest::ProtectedPages pages;
  EXPECT_EQ(Orv_Export(input.get(), orvtest::kInvalidFile, static_cast<void**>(pages.readOnly()), nullptr, nullptr), 5)
      << "an unwritable outputBlock counts as none";
  if (liveBefore) {
    // The count was taken before the input block was allocated, so that block accounts for the one
    // extra.
    EXPECT_EQ(orvtest::liveBlocks(), *liveBefore + 1) << "no output block was created";
  }
}

TEST(ExportEntry, OptionalCallerDataAndByteCount) {
  orvtest::ProtectedPages pages;
  const Bytes bytes = emphasisDocument();
  EXPECT_EQ(exportToMemory(bytes, pages.inaccessible()).text, kEmphasisRule) << "unreadable callerData is ignored";
  std::vector<std::uint8_t> callerData(514, 0x5A);
  EXPECT_EQ(exportToMemory(bytes, callerData.data()).code, 0);
  EXPECT_EQ(callerData, std::vector<std::uint8_t>(514, 0x5A)) << "callerData is not written";

  // A marker that cannot be mistaken for a real length here. On success the count is the length of
  // the text alone, without the zero byte that follows it in the block.
  unsigned count = 0xDEADBEEF;
  EXPECT_EQ(exportToMemory(bytes, nullptr, &count).code, 0);
  EXPECT_EQ(count, kEmphasisRule.size());
  EXPECT_EQ(exportToMemory(bytes, nullptr, static_cast<unsigned*>(pages.readOnly())).code, 0)
      << "an unwritable count is passed over";

  Bytes failing = bytes;
  putU16(failing, document::kFormatVersion, 899);
  // The marker is set again because the successful call above replaced it; the failing call must
  // leave it as it is.
  count = 0xDEADBEEF;
  EXPECT_EQ(exportToMemory(failing, nullptr, &count).code, 1);
  EXPECT_EQ(count, 0xDEADBEEFu) << "nothing is delivered after a failure";
}

TEST(ImportEntry, OutputBlockIsTestedBeforeTheText) {
  orvtest::ProtectedPages pages;
  // Two kinds of unusable target: a page that can be read but not written, and one that can be
  // neither read nor written. A null pointer is tried as well, and each gives 9.
  void** unwritable = static_cast<void**>(pages.readOnly());
  void** unreadable = static_cast<void**>(pages.inaccessible());
  orvtest::setCursor(orvtest::distinctCursor());
  EXPECT_EQ(Orv_Import(nullptr, nullptr, "p { color: red }", unwritable, nullptr, nullptr), 9);
  // The next test passes a null text with a usable target and gets 1. Getting 9 here therefore
  // shows that the target is tested first.
  EXPECT_EQ(Orv_Import(nullptr, nullptr, nullptr, unwritable, nullptr, nullptr), 9) << "the text is not looked at";
  EXPECT_EQ(Orv_Import(nullptr, nullptr, pages.inaccessible(), unreadable, nullptr, nullptr), 9);
  EXPECT_EQ(Orv_Import(nullptr, nullptr, "p {}", nullptr, nullptr, nullptr), 9);
  EXPECT_EQ(orvtest::currentCursor(), orvtest::distinctCursor());
}

TEST(ImportEntry, EmptyOrMissingTextIsBadInputAndTheCursorComesBack) {
  orvtest::OwnedBlock output;
  orvtest::setCursor(orvtest::distinctCursor());
  EXPECT_EQ(Orv_Import(nullptr, nullptr, "", output.receive(), nullptr, nullptr), 1);
  EXPECT_EQ(Orv_Import(nullptr, nullptr, nullptr, output.receive(), nullptr, nullptr), 1);
  // Still null after two failed calls, so the handle found after the last call can only come from
  // that successful one.
  EXPECT_EQ(output.get(), nullptr);
  EXPECT_EQ(orvtest::currentCursor(), orvtest::distinctCursor());
  EXPECT_EQ(Orv_Import(nullptr, nullptr, "p { color: red }", output.receive(), nullptr, nullptr), 0);
  EXPECT_NE(output.get(), nullptr);
  EXPECT_EQ(orvtest::currentCursor(), orvtest::distinctCursor());
}

}  // namespace
