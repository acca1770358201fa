// How Orv_Import takes the host's text: 8-bit or UTF-16 in either byte order, the room the
// converted text has, and the codes for missing or malformed input, in the order tested.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "import_host.h"
#include "orvcss/orvcss.h"
#include "support/host_api.h"

namespace orvtest {
namespace {

const std::string kSheet = "p.note { color: red; font-family: Arial }\r\nh1, h2 { font-size: 12pt; margin-left: 1cm }";
const std::u16string kSheetWide =
    u"p.note { color: red; font-family: Arial }\r\nh1, h2 { font-size: 12pt; margin-left: 1cm }";

std::u16string firstName(const std::vector<std::uint8_t>& block) {
  const auto records = parseBlock(block).records;
  return records.empty() ? u"" : records.front().name;
}

TEST(ImportText, Utf16InEitherByteOrderGivesTheRecordsOfTheEightBitText) {
  const ImportCall narrow = callImport(kSheet);
  ASSERT_EQ(narrow.code, ORV_OK);
  EXPECT_EQ(parseBlock(narrow.block).recordCount, 3u);
  for (bool swapped : {false, true}) {
    const std::vector<std::uint8_t> text = utf16Text(kSheetWide, swapped);
    const ImportCall wide = callImport(text.data());
    ASSERT_EQ(wide.code, ORV_OK) << "swapped " << swapped;
    EXPECT_EQ(wide.block, narrow.block) << "swapped " << swapped;
  }
}

TEST(ImportText, UnalignedUtf16IsReadAsWell) {
  std::vector<std::uint8_t> text = utf16Text(kSheetWide);
  text.insert(text.begin(), 0);
  const ImportCall wide = callImport(text.data() + 1);
  ASSERT_EQ(wide.code, ORV_OK);
  EXPECT_EQ(wide.block, callImport(kSheet).block);
}

TEST(ImportText, NamesAreTheAnsiTextInUtf16) {
  // In code page 1252 the byte E9 is U+00E9 and the byte 80 the euro sign U+20AC.
  const ImportCall narrow = callImport(std::string("p\xE9\x80 { color: red }"));
  ASSERT_EQ(narrow.code, ORV_OK);
  EXPECT_EQ(firstName(narrow.block), u"p\u00E9\u20AC");
  // A character the code page lacks becomes its default character, one byte for one unit.
  const std::vector<std::uint8_t> text = utf16Text(u"\u3042 { color: red }");
  const ImportCall wide = callImport(text.data());
  ASSERT_EQ(wide.code, ORV_OK);
  EXPECT_EQ(firstName(wide.block), u"?");
}

TEST(ImportText, DoubleByteCodePage) {
  const AnsiCodePage japanese(932);
  if (!japanese.active()) GTEST_SKIP() << "the code page can be chosen only on the POSIX host layer";
  // Shift-JIS 82 A0 is U+3042.
  const ImportCall narrow = callImport(std::string("\x82\xA0.x { color: red }"));
  ASSERT_EQ(narrow.code, ORV_OK);
  EXPECT_EQ(firstName(narrow.block), u"\u3042.x");
  // n units including the mark leave n bytes: exactly the room for single-byte text.
  const std::vector<std::uint8_t> single = utf16Text(u"p { color: red }");
  EXPECT_EQ(callImport(single.data()).code, ORV_OK);
  // A character of two bytes needs one byte more than the units give.
  const std::vector<std::uint8_t> doubled = utf16Text(u"\u3042 { color: red }");
  const ImportCall tooLong = callImport(doubled.data());
  EXPECT_EQ(tooLong.code, ORV_BAD_INPUT);
  EXPECT_FALSE(tooLong.delivered);
}

TEST(ImportText, TwoByteSequencesOfOneCharacterAreOneName) {
  const AnsiCodePage japanese(932);
  if (!japanese.active()) GTEST_SKIP() << "the code page can be chosen only on the POSIX host layer";
  // Code page 932 gives U+2252 for both 87 90 and 81 E0: two texts, one name, one record.
  const ImportCall call =
      callImport(std::string("\x87\x90 { color: red }\n\x81\xE0 { color: blue }\nq { color: red }"));
  ASSERT_EQ(call.code, ORV_OK);
  const auto records = parseBlock(call.block).records;
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].name, u"\u2252");
  EXPECT_EQ(records[0].header.u32(orv::record::kTextColor), 0x0000FFu) << "the first rule for a name wins";
  EXPECT_EQ(records[1].name, u"q");
}

TEST(ImportText, ByteOrderMarkAloneIsAnEmptySheet) {
  for (bool swapped : {false, true}) {
    const std::vector<std::uint8_t> text = utf16Text(u"", swapped);
    const ImportCall call = callImport(text.data());
    EXPECT_EQ(call.code, ORV_FAILED) << "swapped " << swapped;
    EXPECT_FALSE(call.delivered);
  }
}

TEST(ImportText, CodesForMissingAndMalformedInput) {
  ProtectedPages pages(std::vector<std::uint8_t>(8, 0));
  const std::string sheet = "p { color: red }";
  const BytesBeforeInaccessiblePage unterminated(std::vector<std::uint8_t>(sheet.begin(), sheet.end()));
  std::vector<std::uint8_t> wide = utf16Text(u"p { color: red }");
  wide.resize(wide.size() - 2);  // no zero unit
  const BytesBeforeInaccessiblePage unterminatedWide(wide);
  const BytesBeforeInaccessiblePage lastByte(std::vector<std::uint8_t>{'p'});
  void* handle = nullptr;
  const struct {
    const char* name;
    const void* text;
    void** outputBlock;
    unsigned short code;
  } rows[] = {
      // The output pointer is tested before the text is looked at.
      {"null output, null text", nullptr, nullptr, ORV_FAILED},
      {"read-only output", sheet.c_str(), static_cast<void**>(pages.readOnly()), ORV_FAILED},
      {"inaccessible output, inaccessible text", pages.inaccessible(), static_cast<void**>(pages.inaccessible()),
       ORV_FAILED},
      {"null text", nullptr, &handle, ORV_BAD_INPUT},
      {"empty text", "", &handle, ORV_BAD_INPUT},
      {"inaccessible text", pages.inaccessible(), &handle, ORV_BAD_INPUT},
      {"8-bit text without its zero", unterminated.bytes(), &handle, ORV_BAD_INPUT},
      {"UTF-16 text without its zero unit", unterminatedWide.bytes(), &handle, ORV_BAD_INPUT},
      {"one byte, the last before an inaccessible page", lastByte.bytes(), &handle, ORV_BAD_INPUT},
      {"a comment only", "/* nothing */", &handle, ORV_FAILED},
      {"an at-rule only", "@import url(a.css);", &handle, ORV_FAILED},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(Orv_Import(nullptr, nullptr, row.text, row.outputBlock, nullptr, nullptr), row.code) << row.name;
    EXPECT_EQ(handle, nullptr) << row.name << ": nothing is delivered after a failure";
  }
}

}  // namespace
}  // namespace orvtest
