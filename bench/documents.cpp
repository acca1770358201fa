/*
 * Builds the export benchmarks' documents in memory: every style becomes one record through
 * RecordBuilder, the records are collected in style order, and packDocument joins them into the
 * block that is returned. The regular maker derives each field from the style's index by
 * remainders, so neighbouring styles differ while the pattern repeats. The varied maker draws its
 * fields from one Random created for that call. Neither keeps state between calls.
 */
#include "documents.h"

#include <array>
#include <string>

#include "hostblocks/document_writer.h"
#include "record_builder.h"

namespace orvbench {
namespace {

using namespace orv::record;

// Picked by (i / 4) % 4, so the four styles of a chain agree: indexes 0 to 3 get Arial, 4 to 7
// Times New Roman, and 16 starts over.
constexpr std::array<const char*, 4> kFaces = {"Arial", "Times New Roman", "Courier New", "Verdana"};
// basedOn is a signed 16-bit position.
constexpr std::size_t kMaxParent = 32767;

// Turns each char into one UTF-16 unit without decoding, which is right for ASCII only; the
// callers pass literals and decimal numbers.
std::u16string widen(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// The remainders use different divisors so that fields change out of step. Style 9, for example,
// gets height -200 - 20 * 3 = -260, weight 400, left indent 0 and space after 60.
std::vector<std::uint8_t> paragraphStyle(std::size_t i, std::size_t parent) {
  orvtest::RecordBuilder style(widen("Body Text " + std::to_string(i)), kParagraphStyle);
  // A chain shares its face; sizes and spacing change along it, so the reduction keeps some
  // fields and clears others.
  style.faceName(kFaces[(i / 4) % kFaces.size()])
      .field(kBasedOn, static_cast<std::int64_t>(parent))
      .field(kFontHeight, -200 - 20 * static_cast<std::int64_t>(i % 6))
      .field(kFontWeight, i % 5 == 0 ? 700 : 400)
      .field(kParaFlags, ((i % 4) << 14) | paraflag::kWidows2 | (i % 7 == 0 ? paraflag::kKeepWithNext : 0))
      .field(kLeftIndent, 360 * static_cast<std::int64_t>(i % 3))
      .field(kFirstIndent, i % 8 == 0 ? -360 : 0)
      .field(kSpaceBefore, 120)
      .field(kSpaceAfter, 60 * static_cast<std::int64_t>(i % 4))
      .field(kLineSpacing, i % 3 == 0 ? 0x8000 + 280 : 100 + 50 * static_cast<std::int64_t>(i % 2))
      .field(kListType, i % 10 == 0 ? 3 : (i % 10 == 5 ? 2 : 1))
      .field(kBulletChar, 183)
      .field(kTextColor, i % 6 == 0 ? 0x00204080 : kAutomaticTextColor);
  // A multiple of nine is also a multiple of three, and makeStyleDocument gives those to this
  // function, so every ninth style does get a frame.
  if (i % 9 == 0) style.field(kFrameFlags, 0x0F | 0x20).field(kFrameLineWidth, 15).field(kFrameDistance, 40);
  return style.bytes();
}

std::vector<std::uint8_t> characterStyle(std::size_t i, std::size_t parent) {
  orvtest::RecordBuilder style(widen("Emphasis " + std::to_string(i)), kCharacterStyle);
  // The colour stays within its low byte: 0xC0 plus at most 63 is 0xFF, after which the 64 shades
  // repeat.
  style.field(kBasedOn, static_cast<std::int64_t>(parent))
      .field(kItalic, 1)
      .field(kUnderline, i % 2)
      .field(kFontWeight, 700)
      .field(kTextColor, 0x000000C0 + (i % 64))
      .field(kCharAttrMask, charbit::kItalic | charbit::kUnderline | charbit::kTextColor |
                                (i % 3 == 0 ? std::uint32_t{charbit::kFontWeight} : 0u));
  return style.bytes();
}

// A fixed-seed generator, so that every build makes the same varied document.
class Random {
 public:
  std::uint32_t next() {
    // A linear congruential step, modulo 2^64 through unsigned wraparound. The upper half is
    // returned because the low bits of such a generator repeat after short periods.
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<std::uint32_t>(state_ >> 32);
  }
  // Gives 0 to bound - 1; bound must not be zero, since it is the divisor.
  std::uint32_t below(std::uint32_t bound) { return next() % bound; }
  bool oneIn(std::uint32_t n) { return below(n) == 0; }

 private:
  // Every draw advances this state, so adding, removing or moving one draw changes all the values
  // after it.
  std::uint64_t state_ = 0x2545F4914F6CDD1Dull;
};

std::u16string variedName(Random& random, std::size_t i) {
  static constexpr std::array<const char16_t*, 6> kSpecial = {u"body", u"BODY", u"[NORMAL]", u"[normal]", u"", u"x"};
  // About one name in twelve comes from the list, so the same name can occur several times in a
  // document.
  if (random.oneIn(12)) return kSpecial[random.below(kSpecial.size())];
  return u"Style " + widen(std::to_string(i)) + (random.oneIn(4) ? u" Two  Blanks" : u"");
}

std::string variedFace(Random& random) {
  static constexpr std::array<const char*, 9> kVaried = {
      "",  "Arial", "Times New Roman", "A face name of 32 characters ok!", "Courier New", "Symbol", "'Quoted\"",
      "'", "\"\""};
  return kVaried[random.below(kVaried.size())];
}

std::uint32_t variedColor(Random& random) {
  static constexpr std::array<std::uint32_t, 5> kSpecial = {kAutomaticTextColor, kNoBackColor, kNoBackColorAlt, 0,
                                                            0x00FFFFFF};
  // Half of the draws take a special value; the others are masked to 24 bits, which leaves the top
  // byte zero.
  return random.oneIn(2) ? kSpecial[random.below(kSpecial.size())] : random.next() & 0x00FFFFFF;
}

// Any 16-bit value now and then, small ones mostly, negative ones among them.
std::int64_t variedTwips(Random& random) {
  if (random.oneIn(16)) return random.below(0x10000);
  // Ranges from 0 - 500 = -500 to 1999 - 500 = 1499.
  return static_cast<std::int64_t>(random.below(2000)) - 500;
}

}  // namespace

std::vector<std::uint8_t> makeVariedStyleDocument(std::size_t styles) {
  Random random;
  std::vector<std::vector<std::uint8_t>> records;
  records.reserve(styles);
  for (std::size_t i = 0; i < styles; ++i) {
    // One style in twenty takes any kind from 0 to 3; of the others a third are character styles
    // and the rest paragraph styles.
    const std::uint16_t kind = random.oneIn(20) ? static_cast<std::uint16_t>(random.below(4))
                                                : (random.oneIn(3) ? kCharacterStyle : kParagraphStyle);
    orvtest::RecordBuilder style(variedName(random, i), kind);
    // The usual parent is 0 to i + 1, and i + 1 is the style's own position, so a style may be
    // based on itself. One in ten draws from the whole 16-bit range instead, which mostly points
    // past the end of a small table.
    style.faceName(variedFace(random))
        .field(kBasedOn, random.oneIn(10) ? static_cast<std::int64_t>(random.below(0x10000))
                                          : static_cast<std::int64_t>(random.below(static_cast<std::uint32_t>(i + 2))))
        .field(kFontHeight, random.oneIn(4) ? 0 : -static_cast<std::int64_t>(random.below(800)))
        .field(kFontWeight, std::array<int, 4>{0, 400, 700, 900}[random.below(4)])
        .field(kItalic, random.below(3))
        .field(kUnderline, random.below(3))
        .field(kStrikeOut, random.below(3))
        .field(kTextColor, variedColor(random))
        .field(kBackColor, variedColor(random))
        .field(kParaFlags, random.below(0x10000))
        .field(kLeftIndent, variedTwips(random))
        .field(kRightIndent, variedTwips(random))
        .field(kFirstIndent, variedTwips(random))
        .field(kSpaceBefore, variedTwips(random))
        .field(kSpaceAfter, variedTwips(random))
        .field(kLineSpacing,
               std::array<std::int64_t, 5>{0, 100, 150, 0x8000 + 240, random.below(0x10000)}[random.below(5)])
        .field(kFrameFlags, random.oneIn(2) ? 0 : random.below(0x100))
        .field(kFrameLineWidth, random.below(200))
        .field(kFrameDistance, random.below(400))
        .field(kListType, random.below(9))
        .field(kBulletChar, std::array<int, 5>{183, 111, 127, 0x6F, 0x7F}[random.below(5)] + random.below(2))
        .field(kCharAttrMask, random.oneIn(3) ? 0 : random.next() & 0x1FF);
    records.push_back(style.bytes());
  }
  return orv::document::packDocument(records);
}

std::vector<std::uint8_t> makeStyleDocument(std::size_t styles) {
  std::vector<std::vector<std::uint8_t>> records;
  records.reserve(styles);
  for (std::size_t i = 0; i < styles; ++i) {
    // Positions count from 1 here, so the style at index i - 1 has position i; a parent of 0
    // starts a chain.
    const std::size_t position = i + 1;
    // Every fourth style starts a chain; beyond the reach of basedOn, styles lean on one of
    // the earlier ones instead of their neighbour.
    std::size_t parent = 0;
    // Index 5 has position 6 and parent 5, its neighbour. Index 40001 would need parent 40001,
    // above 32767, and gets 2 + 40001 % 32765 = 7238. The largest result is 32766, so the value
    // always fits and names an earlier style.
    if (i % 4 != 0) parent = position - 1 <= kMaxParent ? position - 1 : 2 + i % (kMaxParent - 2);
    // Chains cross kinds: index 2 is a character style based on the paragraph style at index 1.
    records.push_back(i % 3 == 2 ? characterStyle(i, parent) : paragraphStyle(i, parent));
  }
  return orv::document::packDocument(records);
}

}  // namespace orvbench
