// The byte scan that measures a block the stage drops whole: it must end every block exactly
// where the parser ends it, or leave the block to the parser.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "fixed_random.h"
#include "lowering/lower_style_sheet.h"
#include "lowering/syntax/block_scan.h"
#include "parsed_text.h"
#include "support/shared_files.h"

namespace orv::lowering {
namespace {

// Every {} block of the text, at any depth, measured by the scan where it measures it, against
// the parser's value for it.
void expectScanAgreesWithParser(const std::string& text) {
  const ParsedText parsed(text);
  for (const ComponentValue& value : parsed.values) {
    if (value.kind != ComponentKind::Block || value.token.type != TokenType::LeftBrace) continue;
    const auto opening = static_cast<std::size_t>(value.source().data() - parsed.text.data());
    const std::optional<BlockExtent> extent = scanBlock(parsed.text, opening);
    if (!extent) continue;
    EXPECT_EQ(extent->end - opening, value.source().size()) << "block at " << opening << " of: " << text;
    EXPECT_EQ(extent->closed, !value.unclosed) << "block at " << opening << " of: " << text;
  }
}

TEST(SyntaxBlockScan, EndsWhereTheParserEndsTheBlock) {
  struct Case {
    const char* text;
    std::optional<std::size_t> end;  // of the block at 0; nothing where the scan leaves it
    bool closed;
  };
  const Case cases[] = {
      {"{}", 2, true},
      {"{ a { b } c } d }", 13, true},
      // A closing bracket of another kind than the innermost open one closes nothing.
      {"{ ( } ) ] }", 11, true},
      {"{ [ ( ] ) ] }", 13, true},
      {"{ [ } ] x", 9, false},
      {"{ f( } ) }x", 10, true},
      {"{ a: b", 6, false},
      {"{ margin: auto; width: 1/2 }", 28, true},
      {"{abcdefgh}", 10, true},
      {"{abcdefg", 8, false},
      {"{ ( }", 5, false},
      // Brackets in strings and comments count for nothing.
      {"{ content: \"}\" } x", 16, true},
      {"{ content: '}' } x", 16, true},
      {"{ /* } */ } x", 11, true},
      {"{ /* } ", 7, false},
      {"{ a: \"x' } ", 11, false},
      // A newline ends a string (a bad one), an escaped newline continues it.
      {"{ a: \"x\n} b\"", 9, true},
      {"{ a: \"x\\\n} b\" }", 15, true},
      {"{ a: \"x\\\r\n} b\" }", 16, true},
      {"{ a: \"x\\\r} b\" }", 15, true},
      {"{ a: \"x\\\r", 9, false},
      // An escape in a string: one character, or hex digits and one blank (CR LF as one).
      {"{ a: \"\\\"}\" }", 12, true},
      {"{ a: \"\\41\r\n}\" }", 15, true},
      {"{ a: \"\\0000411}\" }", 18, true},
      {"{ a: \"\\", 7, false},
      {"{ a: \"\\41", 9, false},
      // Names that only begin like url( are passed over.
      {"{ ux(a) urx(b) }", 16, true},
      // What only the tokenizer reads exactly is left to it.
      {"{ a\\}: b }", std::nullopt, false},
      {"{ a: url(x}) }", std::nullopt, false},
      {"{ a: URL(x) }", std::nullopt, false},
      {"{url(x}) }", std::nullopt, false},
      // A "(" after a string or comment that ends in "url" opens a block of its own.
      {"{ a: \"url\"(x}) }", 16, true},
      {"{ a: /*url*/(x}) }", 18, true},
  };
  for (const Case& c : cases) {
    const std::optional<BlockExtent> extent = scanBlock(c.text, 0);
    ASSERT_EQ(extent.has_value(), c.end.has_value()) << c.text;
    if (!extent) continue;
    EXPECT_EQ(extent->end, *c.end) << c.text;
    EXPECT_EQ(extent->closed, c.closed) << c.text;
    expectScanAgreesWithParser(c.text);
  }
}

TEST(SyntaxBlockScan, AgreesWithTheParserOnGeneratedTexts) {
  // The bytes that matter to either, and a few that do not.
  constexpr std::string_view kAlphabet = "{}()[]\"'\\/*\n\r\f a1e-#@;:,url(U0";
  FixedRandom random(18);
  for (int i = 0; i < 3000; ++i) {
    std::string text = "{";
    const std::size_t length = random(40);
    for (std::size_t n = 0; n < length; ++n) text += kAlphabet[random(kAlphabet.size())];
    expectScanAgreesWithParser(text);
  }
}

// Reading every block, as the stage does for an observer, gives the text that passing over the
// dropped ones gives.
class Silent final : public DeclarationObserver {
 public:
  void declarationLowered(const Declaration&, DeclarationFate, std::string_view) override {}
};

TEST(SyntaxBlockScan, AgreesWithTheParserOnTheCorpus) {
  ORVTEST_NEED_DIRECTORY(orvtest::kSharedCorpus);
  Silent silent;
  for (const auto& entry : std::filesystem::directory_iterator(orvtest::kSharedCorpus)) {
    if (entry.path().extension() != ".css") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string css(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>{});
    expectScanAgreesWithParser(css);
    EXPECT_EQ(lowerStyleSheet(css, TextEncoding::utf8()), lowerStyleSheet(css, TextEncoding::utf8(), &silent))
        << entry.path();
  }
}

TEST(SyntaxBlockScan, DroppedBlocksPassedOverLowerAsWhenRead) {
  const char* texts[] = {
      "@media screen { a { color: red } } b { color: blue }",
      "@keyframes k { from { top: 0 } } @font-face { src: x } @media print { a { top: 1pt } }",
      "@media (min-width: 2000px) { a { b: c } } x { y: z } @container c { a { b: c } }",
      "@page { margin: 1cm } @media screen { a { content: \"}\" } /* } */ } b { c: d }",
      "@media screen { a\\}b { c: d } } e { f: g }",
      "@media screen { a { b: url(x}) } } e { f: g }",
      "@media screen; a { b: c } @unknown x { ( } ) } d { e: f }",
      "@media screen { a { color: red }",
  };
  Silent silent;
  for (const char* text : texts)
    EXPECT_EQ(lowerStyleSheet(text, TextEncoding::utf8()), lowerStyleSheet(text, TextEncoding::utf8(), &silent))
        << text;
}

}  // namespace
}  // namespace orv::lowering
