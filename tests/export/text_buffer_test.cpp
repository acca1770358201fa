/*
 * Checks when TextBuffer hands its pending text on, and that long text survives being cut into
 * pieces. Tests append text, mark rule ends with endRule and look at what a recording destination
 * received. The destination is created before the buffer that refers to it, so it outlives the
 * buffer.
 */
#include "export/text_buffer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orv::exporter {
namespace {

struct RecordingDestination : TextDestination {
  std::vector<std::string> pieces;
  void deliverPiece(const std::uint8_t* bytes, std::uint32_t count) override {
    // Copies the bytes into a string of its own, so a later reuse of the buffer's storage cannot
    // change a recorded piece.
    pieces.emplace_back(reinterpret_cast<const char*>(bytes), count);
  }
  std::string joined() const {
    std::string all;
    for (const auto& piece : pieces) all += piece;
    return all;
  }
};

TEST(TextBuffer, FlushesAtTheEndOfARuleFromSixThousandPendingBytes) {
  RecordingDestination destination;
  TextBuffer buffer(destination);
  // One byte below the limit, so the first endRule must hold the text back; the single byte
  // appended next brings it to 6000.
  buffer.append(std::string(5999, 'a'));
  buffer.endRule();
  EXPECT_TRUE(destination.pieces.empty());
  EXPECT_EQ(buffer.pendingBytes(), 5999u);
  buffer.append("b");
  EXPECT_TRUE(destination.pieces.empty()) << "only the end of a rule flushes";
  buffer.endRule();
  ASSERT_EQ(destination.pieces.size(), 1u);
  EXPECT_EQ(destination.pieces[0], std::string(5999, 'a') + "b");
  EXPECT_EQ(buffer.pendingBytes(), 0u);
}

TEST(TextBuffer, FlushOfAnEmptyBufferDeliversNothing) {
  RecordingDestination destination;
  TextBuffer buffer(destination);
  buffer.flush();
  buffer.endRule();
  EXPECT_TRUE(destination.pieces.empty());
}

// A rule longer than the room left, or than the whole buffer, still arrives byte for byte;
// no piece passes the buffer's size and every piece but the last is at least 6000 bytes.
TEST(TextBuffer, TextLongerThanTheBufferArrivesWholeInBoundedPieces) {
  struct Case {
    std::size_t before, piece;
  };
  // The pairs with 5999 pending bytes reach 8000 and 8001 before the two bytes of " {" are added,
  // one on either side of a total of 8000.
  for (const Case c :
       {Case{0, 8000}, Case{0, 8001}, Case{5999, 2001}, Case{5999, 2002}, Case{3000, 70000}, Case{0, 32000 + 3}}) {
    SCOPED_TRACE(testing::Message() << "before " << c.before << ", piece " << c.piece);
    RecordingDestination destination;
    TextBuffer buffer(destination);
    std::string expected(c.before, 'x');
    buffer.append(expected);
    buffer.endRule();
    std::string piece;
    // A repeating A to Z pattern makes lost or swapped stretches visible, which a run of one
    // letter would hide.
    for (std::size_t i = 0; i < c.piece; ++i) piece += static_cast<char>('A' + i % 26);
    buffer.append(piece);
    buffer.append(" {");
    buffer.endRule();
    // The rest may be under 6000 bytes, which endRule leaves pending, so only this flush brings it
    // out.
    buffer.flush();
    expected += piece + " {";
    EXPECT_EQ(destination.joined(), expected);
    for (std::size_t i = 0; i < destination.pieces.size(); ++i) {
      EXPECT_LE(destination.pieces[i].size(), TextBuffer::kCapacity) << "piece " << i;
      if (i + 1 < destination.pieces.size()) {
        EXPECT_GE(destination.pieces[i].size(), 6000u) << "piece " << i;
      }
    }
  }
}

}  // namespace
}  // namespace orv::exporter
