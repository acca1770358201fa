// Orv_LowerCss and Orv_ImportModern as a host calls them: the forms of text each takes and
// gives back, their result codes, and that importing modern text is importing its lowering.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "import_host.h"
#include "orvcss/orvcss.h"
#include "support/host_api.h"

namespace orvtest {
namespace {

std::vector<std::uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

std::vector<std::uint8_t> withZero(const std::string& text) {
  std::vector<std::uint8_t> bytes = bytesOf(text);
  bytes.push_back(0);
  return bytes;
}

// A sheet the lowering changes, with a name of characters beyond ASCII.
const std::string kModernUtf8 =
    ":root { --accent: #336699 } .caf\xC3\xA9 { color: var(--accent); margin: 1rem } "
    "@media screen { .caf\xC3\xA9 { color: red } }";
const std::u16string kModernUtf16 =
    u":root { --accent: #336699 } .caf\u00E9 { color: var(--accent); margin: 1rem } "
    u"@media screen { .caf\u00E9 { color: red } }";

TEST(LoweringExports, TheLoweredTextComesBackInTheFormOfTheText) {
  const ImportCall marked = callLowerCss(("\xEF\xBB\xBF" + kModernUtf8).c_str());
  ASSERT_EQ(marked.code, ORV_OK);
  ASSERT_GE(marked.block.size(), 4u);
  EXPECT_EQ(std::string(marked.block.begin(), marked.block.begin() + 3), "\xEF\xBB\xBF");
  EXPECT_EQ(marked.block.back(), 0);
  const std::string lowered(marked.block.begin() + 3, marked.block.end() - 1);
  EXPECT_EQ(lowered.find('\0'), std::string::npos);
  EXPECT_EQ(lowered.find("var("), std::string::npos) << lowered;

  // UTF-16 in either byte order: the same text, in that order, behind its mark.
  for (const bool swapped : {false, true}) {
    const ImportCall wide = callLowerCss(utf16Text(kModernUtf16, swapped).data());
    ASSERT_EQ(wide.code, ORV_OK);
    const ImportCall again = callLowerCss(wide.block.data());
    EXPECT_EQ(again.block, wide.block) << "lowering lowered text changes nothing";
    // The UTF-16 block holds the UTF-8 lowering's characters.
    std::u16string expected;
    for (std::size_t i = 0; i < lowered.size(); ++i) {
      const auto byte = static_cast<unsigned char>(lowered[i]);
      if (byte == 0xC3) {
        expected += static_cast<char16_t>(0xC0 | (static_cast<unsigned char>(lowered[++i]) & 0x3F));
      } else {
        expected += static_cast<char16_t>(byte);
      }
    }
    EXPECT_EQ(wide.block, utf16Text(expected, swapped));
  }

  // 8-bit ANSI text stays 8-bit, without a mark: é is the one byte E9 of code page 1252.
  const std::string ansi = ":root { --c: red } .caf\xE9 { color: var(--c) }";
  const ImportCall eight = callLowerCss(ansi.c_str());
  ASSERT_EQ(eight.code, ORV_OK);
  ASSERT_FALSE(eight.block.empty());
  EXPECT_EQ(eight.block.back(), 0);
  EXPECT_NE(std::string(eight.block.begin(), eight.block.end()).find(".caf\xE9"), std::string::npos);

  // A first selector that begins with the bytes of a mark keeps the text 8-bit.
  for (const std::string mark : {"\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"}) {
    const ImportCall lowered = callLowerCss(("\n" + mark + "x { color: red }").c_str());
    ASSERT_EQ(lowered.code, ORV_OK);
    EXPECT_EQ(std::string(lowered.block.begin(), lowered.block.end()), " " + mark + "x { color: red }\n" + '\0');
  }
}

TEST(LoweringExports, ResultCodes) {
  void* handle = nullptr;
  EXPECT_EQ(Orv_LowerCss(nullptr, &handle), ORV_BAD_INPUT);
  EXPECT_EQ(Orv_LowerCss("", &handle), ORV_BAD_INPUT);
  EXPECT_EQ(Orv_LowerCss("\xEF\xBB\xBF", &handle), ORV_BAD_INPUT) << "the mark alone is an empty text";
  EXPECT_EQ(Orv_LowerCss(utf16Text(u"").data(), &handle), ORV_BAD_INPUT);
  EXPECT_EQ(Orv_LowerCss(".a { color: red }", nullptr), ORV_FAILED) << "nowhere to store the handle";
  EXPECT_EQ(handle, nullptr);

  EXPECT_EQ(Orv_ImportModern(nullptr, nullptr, nullptr, &handle, nullptr, nullptr), ORV_BAD_INPUT);
  EXPECT_EQ(Orv_ImportModern(nullptr, nullptr, "", &handle, nullptr, nullptr), ORV_BAD_INPUT);
  EXPECT_EQ(Orv_ImportModern(nullptr, nullptr, ".a { color: red }", nullptr, nullptr, nullptr), ORV_FAILED);
  EXPECT_EQ(handle, nullptr);

  // A text that is not empty but lowers to nothing has no rule: 9, where its lowering is empty.
  for (const char* css : {"@media screen { .a { color: red } }", "@font-face { font-family: x }", " ", "/* */"}) {
    const ImportCall lowered = callLowerCss(css);
    ASSERT_EQ(lowered.code, ORV_OK) << css;
    const ImportCall modern = callImportModern(std::string(css));
    EXPECT_EQ(modern.code, ORV_FAILED) << css;
    EXPECT_FALSE(modern.delivered) << css;
  }
}

TEST(LoweringExports, ImportingModernTextIsImportingItsLowering) {
  const std::vector<std::vector<std::uint8_t>> texts = {
      withZero(kModernUtf8),
      withZero("\xEF\xBB\xBF" + kModernUtf8),
      utf16Text(kModernUtf16),
      utf16Text(kModernUtf16, true),
      withZero("body { font-size: 10pt } .x { color: red; margin: 0 }"),
      withZero("a { color: blue } @media print { a { color: black } }"),
  };
  for (const auto& text : texts) {
    const ImportCall lowered = callLowerCss(text.data());
    ASSERT_EQ(lowered.code, ORV_OK);
    const ImportCall direct = callImport(lowered.block.data());
    const ImportCall modern = callImportModern(text.data());
    EXPECT_EQ(modern.code, direct.code);
    EXPECT_EQ(modern.block, direct.block);
    EXPECT_TRUE(modern.delivered);
  }
}

TEST(LoweringExports, AFailingBlockOperationGivesNoMemoryWithoutLeaks) {
  ORVTEST_REQUIRE_FAULTS();
  ORVTEST_REQUIRE_LIVE_BLOCKS();
  for (const Fault kind : {Fault::Alloc, Fault::Lock}) {
    const std::size_t before = *liveBlocks();
    void* handle = nullptr;
    clearFaults();
    injectFault(kind, 1, false);
    EXPECT_EQ(Orv_LowerCss(kModernUtf8.c_str(), &handle), ORV_NO_MEMORY);
    clearFaults();
    injectFault(kind, 1, true);
    EXPECT_EQ(Orv_ImportModern(nullptr, nullptr, kModernUtf8.c_str(), &handle, nullptr, nullptr), ORV_NO_MEMORY);
    clearFaults();
    EXPECT_EQ(handle, nullptr);
    EXPECT_EQ(*liveBlocks(), before);
  }
}

TEST(LoweringExports, TextEndingAtUnreadableMemoryIsBadInput) {
  const BytesBeforeInaccessiblePage unterminated(bytesOf(".a { color: red }"));
  void* handle = nullptr;
  EXPECT_EQ(Orv_LowerCss(unterminated.bytes(), &handle), ORV_BAD_INPUT);
  EXPECT_EQ(Orv_ImportModern(nullptr, nullptr, unterminated.bytes(), &handle, nullptr, nullptr), ORV_BAD_INPUT);
  const std::vector<std::uint8_t> wide = utf16Text(u".a { color: red }");
  const BytesBeforeInaccessiblePage unterminatedWide({wide.begin(), wide.end() - 2});
  EXPECT_EQ(Orv_LowerCss(unterminatedWide.bytes(), &handle), ORV_BAD_INPUT);
  // One readable byte, or none: too little for a mark, and no end.
  const BytesBeforeInaccessiblePage lastByte(bytesOf("p"));
  EXPECT_EQ(Orv_LowerCss(lastByte.bytes(), &handle), ORV_BAD_INPUT);
  const ProtectedPages pages;
  EXPECT_EQ(Orv_LowerCss(pages.inaccessible(), &handle), ORV_BAD_INPUT);
  EXPECT_EQ(handle, nullptr);
}

}  // namespace
}  // namespace orvtest
