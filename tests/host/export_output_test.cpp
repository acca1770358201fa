// The text of an export as it reaches memory or a file: exact bytes, the trailing zero of a
// memory block, the byte count, the file cut where the text begins, long texts and long rules.
#include <gtest/gtest.h>

#include <string>

#include "export_host.h"

namespace orvtest {
namespace {

using namespace orv::record;

// The length counts the line ends: 12 bytes for the selector line, 22 for the tab and declaration,
// 3 for the closing brace, which makes 37.
const std::string kEmphasisRule = "Emphasis {\r\n\tfont-style: italic;\r\n}\r\n";

TEST(ExportOutput, TheEmphasisRuleIs37BytesInMemoryAndInAFile) {
  const Bytes document = documentOf({firstStyle(), emphasisStyle().bytes()});
  // Ties the literal to the number used below, so an edit to the text stops here instead of
  // failing as a wrong export.
  ASSERT_EQ(kEmphasisRule.size(), 37u);

  const MemoryExport memory = exportToMemory(document);
  EXPECT_EQ(memory.code, 0);
  ASSERT_TRUE(memory.delivered);
  // The block holds the 37 bytes of text and one zero byte, while bytesWritten below leaves that
  // zero out.
  EXPECT_EQ(memory.block.size(), 38u);
  EXPECT_EQ(memory.text(), kEmphasisRule);
  EXPECT_EQ(memory.bytesWritten, 37u);

  const FileExport file = exportToFile(document);
  EXPECT_EQ(file.code, 0);
  EXPECT_EQ(file.content, kEmphasisRule);
  EXPECT_EQ(file.bytesWritten, 37u);
}

TEST(ExportOutput, NoExportableStyleGivesAOneByteBlockAndCutsTheFile) {
  // Neither record yields a rule, so the text is empty. The export still succeeds with code 0 and
  // delivers a block that holds just the terminator.
  const Bytes document = documentOf({firstStyle(), RecordBuilder(u"Other", 3).bytes()});
  const MemoryExport memory = exportToMemory(document);
  EXPECT_EQ(memory.code, 0);
  EXPECT_EQ(memory.block, Bytes{0});
  EXPECT_EQ(memory.bytesWritten, 0u);

  // The position 5 lies right behind "keep|". The file has to be cut there even though no byte of
  // text is written.
  const FileExport file = exportToFile(document, "keep|cut away", 5);
  EXPECT_EQ(file.code, 0);
  EXPECT_EQ(file.content, "keep|") << "the file ends where the text would begin";
  EXPECT_EQ(file.bytesWritten, 0u);
}

TEST(ExportOutput, TheTextReplacesWhatFollowsTheFilesPosition) {
  // "header\r\n" is 8 bytes long, so the text begins right behind it. The 100 filler bytes
  // outnumber the 37 of the rule, so without the cut 63 of them would remain at the end.
  const FileExport file =
      exportToFile(documentOf({firstStyle(), emphasisStyle().bytes()}), "header\r\n" + std::string(100, 'x'), 8);
  EXPECT_EQ(file.content, "header\r\n" + kEmphasisRule);
  EXPECT_EQ(file.bytesWritten, 37u) << "only the filter's own bytes count";
}

// Styles of three kinds in turn, so that rules differ in length and in their declarations;
// with the text each one must become.
struct ManyStyles {
  // The first style yields no rule, so it has no counterpart in text.
  std::vector<Bytes> records{firstStyle()};
  std::string text;

  // Records and expected text grow in the same pass, which keeps the rules in record order.
  explicit ManyStyles(int count) {
    for (int i = 0; i < count; ++i) {
      const std::string number = std::to_string(i);
      const std::u16string wide(number.begin(), number.end());
      switch (i % 3) {
        case 0:
          // A space in the name becomes an underscore in the selector: "Emphasis 3" gives
          // "Emphasis_3".
          records.push_back(emphasisStyle(u"Emphasis " + wide).bytes());
          text += "Emphasis_" + number + " {\r\n\tfont-style: italic;\r\n}\r\n";
          break;
        case 1:
          // The colour keeps red in its lowest byte, so 0x0080FF is red FF, green 80, blue 00 and
          // comes out as #FF8000. Weight 700 is written as bold.
          records.push_back(RecordBuilder(u"Strong" + wide, kCharacterStyle)
                                .field(kCharAttrMask, charbit::kFontWeight | charbit::kTextColor)
                                .field(kFontWeight, 700)
                                .field(kTextColor, 0x0080FF)
                                .bytes());
          text += "Strong" + number + " {\r\n\tfont-weight: bold;\r\n\tcolor: #FF8000;\r\n}\r\n";
          break;
        default:
          // 283 twips at 20 to the point are 14.15pt, placed third because margins run top, right,
          // bottom, left. The remaining declarations are expected although the record sets nothing
          // for them here.
          records.push_back(paragraphStyle(u"Body Text " + wide).field(kSpaceAfter, 283).bytes());
          text += "Body_Text_" + number +
                  " {\r\n\ttext-align: left;\r\n\tmargin: 0pt 0pt 14.15pt 0pt;\r\n\ttext-indent: 0pt;"
                  "\r\n\tfont-style: normal;\r\n}\r\n";
      }
    }
  }
};

TEST(ExportOutput, ManyStylesGiveTheSameTextInMemoryAndInAFile) {
  const ManyStyles styles(1500);
  // Makes sure the text exceeds eight pieces of 8000 bytes, so the file export has to write
  // repeatedly.
  ASSERT_GT(styles.text.size(), 8 * 8000u);
  const Bytes document = documentOf(styles.records);

  const MemoryExport memory = exportToMemory(document);
  EXPECT_EQ(memory.code, 0);
  EXPECT_EQ(memory.text(), styles.text);
  EXPECT_EQ(memory.bytesWritten, styles.text.size());

  const FileExport file = exportToFile(document, "@charset;", 0);
  EXPECT_EQ(file.code, 0);
  EXPECT_EQ(file.content, styles.text);
  EXPECT_EQ(file.bytesWritten, styles.text.size());
}

// The pieces in which text reaches a file, recovered by failing the nth write: the file then
// holds exactly the pieces written before it.
std::vector<std::string> filePieces(const Bytes& document, const std::string& text) {
  std::vector<std::string> pieces;
  std::size_t written = 0;
  // With writes of 6100, 6050 and 900 bytes, failing the second leaves 6100 in the file and
  // failing the third leaves 12150. The growth between two runs is one piece, and the fourth run
  // succeeds and ends the loop.
  for (unsigned long nth = 1;; ++nth) {
    const FileExport failed = exportToFile(document, "", 0, FaultPlan{Fault::Write, nth});
    if (failed.code == 0) break;  // fewer than nth writes
    EXPECT_EQ(failed.code, 5);
    EXPECT_EQ(failed.bytesWritten, kCountUnset);
    EXPECT_EQ(failed.content, text.substr(0, failed.content.size())) << "what is written stays, in order";
    if (nth == 1) {
      EXPECT_EQ(failed.content, "");
      continue;
    }
    // Stops before substr, which would throw if the file had become shorter than the part already
    // collected.
    if (failed.content.size() <= written) {
      ADD_FAILURE() << "write " << nth - 1 << " wrote nothing";
      break;
    }
    pieces.push_back(failed.content.substr(written));
    written = failed.content.size();
  }
  // No later failure exposes the last write, so its piece is taken as the rest of the expected
  // text.
  pieces.push_back(text.substr(written));
  return pieces;
}

TEST(ExportOutput, TextReachesAFileInPiecesOfAtLeast6000BytesEndingWithARule) {
  ORVTEST_REQUIRE_FAULTS();
  const ManyStyles styles(600);
  const std::vector<std::string> pieces = filePieces(documentOf(styles.records), styles.text);
  // With three pieces or more, the lower bound below is tested on at least two.
  ASSERT_GE(pieces.size(), 3u);
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "piece " << i << " of " << pieces.size());
    EXPECT_LE(pieces[i].size(), 8000u);
    // The last piece is exempt, since it holds whatever is left over.
    if (i + 1 < pieces.size()) {
      EXPECT_GE(pieces[i].size(), 6000u);
      EXPECT_EQ(pieces[i].substr(pieces[i].size() - 5), "\r\n}\r\n") << "a piece ends with a complete rule";
    }
  }
}

// A rule longer than the whole text buffer: a name of 32 000 characters.
TEST(ExportOutput, ARuleLongerThanTheTextBufferArrivesWhole) {
  std::u16string name;
  std::string selector;
  // Each tenth character is a space, so the selector differs from the name there. At 32000 bytes
  // it is four times the largest piece.
  for (int i = 0; i < 32000; ++i) {
    const char c = i % 10 == 9 ? ' ' : static_cast<char>('a' + i % 26);
    name += static_cast<char16_t>(c);
    selector += c == ' ' ? '_' : c;
  }
  const std::string text = kEmphasisRule + selector + " {\r\n\tfont-style: italic;\r\n}\r\n" + kEmphasisRule;
  const Bytes document =
      documentOf({firstStyle(), emphasisStyle().bytes(), emphasisStyle(name).bytes(), emphasisStyle().bytes()});
  const MemoryExport memory = exportToMemory(document);
  EXPECT_EQ(memory.code, 0);
  // Comparing inside EXPECT_TRUE keeps a failure from printing tens of thousands of characters.
  EXPECT_TRUE(memory.text() == text) << "the memory text differs";
  EXPECT_EQ(memory.bytesWritten, text.size());

  const FileExport file = exportToFile(document);
  EXPECT_EQ(file.code, 0);
  EXPECT_TRUE(file.content == text) << "the file text differs";
  if (faultsAvailable()) {
    // Only the upper limit applies here: a rule of over 32000 bytes has to be split, so pieces
    // cannot all end with a complete rule.
    for (const std::string& piece : filePieces(document, text)) EXPECT_LE(piece.size(), 8000u);
  }
}

}  // namespace
}  // namespace orvtest
