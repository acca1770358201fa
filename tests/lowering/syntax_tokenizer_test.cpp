// The tokenizer on what the shared cases leave out: views against decoded values, the ANSI
// escapes, newlines as CSS preprocesses them, numbers at their limits, bytes of any value.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>
#include <vector>

#include "fixed_random.h"
#include "lowering/syntax/tokenizer.h"

namespace orv::lowering {
namespace {

std::vector<Token> tokensOf(std::string_view text, css::Arena& arena, TextEncoding encoding = TextEncoding::utf8()) {
  Tokenizer tokenizer(text, arena, encoding);
  std::vector<Token> tokens;
  for (Token token = tokenizer.next(); token.type != TokenType::End; token = tokenizer.next()) tokens.push_back(token);
  return tokens;
}

bool viewsInto(std::string_view part, std::string_view text) {
  return part.data() >= text.data() && part.data() + part.size() <= text.data() + text.size();
}

TEST(SyntaxTokenizer, ValuesViewTheTextUnlessAnEscapeChangesThem) {
  css::Arena arena;
  const std::string text = "color \"plain\" #id url(a.png) 12px c\\6flor \"a\\\"b\" url(x\\29 y) 1\\70 x";
  const std::vector<Token> tokens = tokensOf(text, arena);
  std::vector<Token> significant;
  for (const Token& token : tokens)
    if (token.type != TokenType::Whitespace) significant.push_back(token);
  ASSERT_EQ(significant.size(), 9u);
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(viewsInto(significant[i].value, text)) << i;
  EXPECT_EQ(significant[4].unit, "px");
  EXPECT_TRUE(viewsInto(significant[4].unit, text));
  EXPECT_EQ(significant[5].value, "color");
  EXPECT_FALSE(viewsInto(significant[5].value, text));
  EXPECT_EQ(significant[6].value, "a\"b");
  EXPECT_EQ(significant[7].type, TokenType::Url);
  EXPECT_EQ(significant[7].value, "x)y");
  EXPECT_EQ(significant[8].type, TokenType::Dimension);
  EXPECT_EQ(significant[8].unit, "px");
  // Every token's source views the text, and the sources with the comments cover it.
  for (const Token& token : tokens) EXPECT_TRUE(viewsInto(token.source, text));
}

TEST(SyntaxTokenizer, EscapesDecodeIntoTheEncodingAsked) {
  struct Case {
    std::string_view css;
    TextEncoding encoding;
    std::string_view name;
  };
  const Case cases[] = {
      {"\\e9t\\E9 ", TextEncoding::utf8(), "\xC3\xA9t\xC3\xA9"},
      {"\\e9t\\E9 ", TextEncoding::ansi(), "\xE9t\xE9"},
      {"\\20AC", TextEncoding::ansi(), "\x80"},  // the euro sign of code page 1252
      {"\\1F600", TextEncoding::utf8(), "\xF0\x9F\x98\x80"},
      {"\\1F600", TextEncoding::ansi(), "?"},
      {"\\0 x\\D800\\110000", TextEncoding::utf8(), "\xEF\xBF\xBDx\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"a\\\xC3\xA9", TextEncoding::utf8(), "a\xC3\xA9"},  // an escaped non-ASCII character stands for itself
      {"\xE9t\xE9", TextEncoding::ansi(), "\xE9t\xE9"},    // non-ASCII bytes are name characters in ANSI too
  };
  for (const Case& c : cases) {
    css::Arena arena;
    const std::vector<Token> tokens = tokensOf(c.css, arena, c.encoding);
    ASSERT_EQ(tokens.size(), 1u) << c.css;
    EXPECT_EQ(tokens[0].type, TokenType::Ident) << c.css;
    EXPECT_EQ(tokens[0].value, c.name) << c.css;
  }
}

// A url( token cut by the end of the text, one of several escapes, a bad one ending in a
// backslash; a name like "url" is a plain function.
TEST(SyntaxTokenizer, UrlsToTheEndOfTheText) {
  struct Case {
    std::string_view css;
    TokenType type;
    std::string_view value;
  };
  const Case cases[] = {
      {"url(a.png  ", TokenType::Url, "a.png"}, {"url(\\61\\62 c)", TokenType::Url, "abc"},
      {"url(a\"b\\", TokenType::BadUrl, ""},    {"urx(", TokenType::Function, "urx"},
      {"ur\\78(", TokenType::Function, "urx"},
  };
  for (const Case& c : cases) {
    css::Arena arena;
    const std::vector<Token> tokens = tokensOf(c.css, arena);
    ASSERT_EQ(tokens.size(), 1u) << c.css;
    EXPECT_EQ(tokens[0].type, c.type) << c.css;
    if (c.type != TokenType::BadUrl) {
      EXPECT_EQ(tokens[0].value, c.value) << c.css;
    }
    EXPECT_EQ(tokens[0].source, c.css) << c.css;
  }
}

TEST(SyntaxTokenizer, CarriageReturnsAndFormFeedsAreNewlines) {
  css::Arena arena;
  // An escape eats one blank after its digits, CR LF counting as one; CR alone and FF end a
  // string as LF does; a backslash before CR LF continues a string.
  const std::vector<Token> tokens = tokensOf("\\41\r\nb 'x\\\r\ny'", arena);
  ASSERT_EQ(tokens.size(), 3u);
  EXPECT_EQ(tokens[0].value, "Ab");
  EXPECT_EQ(tokens[2].type, TokenType::String);
  EXPECT_EQ(tokens[2].value, "xy");
  for (const std::string_view css : {"'u\rv'", "'w\fz'", "'a\r\nb'"}) {
    const std::vector<Token> broken = tokensOf(css, arena);
    ASSERT_EQ(broken.size(), 4u) << css;
    EXPECT_EQ(broken[0].type, TokenType::BadString) << css;
    EXPECT_EQ(broken[1].type, TokenType::Whitespace) << css;
  }
}

// Too large for a double without an exponent.
const std::string kHugeInteger = "1" + std::string(400, '0');
const std::string kHugeDecimal = kHugeInteger + ".5";

TEST(SyntaxTokenizer, NumbersAtTheirLimits) {
  struct Case {
    std::string_view css;
    TokenType type;
    double number;
    bool isInteger;
  };
  const double max = std::numeric_limits<double>::max();
  const Case cases[] = {
      {"+.5", TokenType::Number, 0.5, false},
      {"-0.25e+2%", TokenType::Percentage, -25, false},
      {"1e999", TokenType::Number, max, false},
      {"-1e999px", TokenType::Dimension, -max, false},
      {"1e-999", TokenType::Number, 0, false},
      {"12345678901234567890", TokenType::Number, 12345678901234567890.0, true},
      {"-007", TokenType::Number, -7, true},
      {"1e", TokenType::Dimension, 1, true},  // an "e" without digits is a unit
      {kHugeInteger, TokenType::Number, max, true},
      {kHugeDecimal, TokenType::Number, max, false},
  };
  for (const Case& c : cases) {
    css::Arena arena;
    const std::vector<Token> tokens = tokensOf(c.css, arena);
    ASSERT_EQ(tokens.size(), 1u) << c.css;
    EXPECT_EQ(tokens[0].type, c.type) << c.css;
    EXPECT_DOUBLE_EQ(tokens[0].number, c.number) << c.css;
    EXPECT_EQ(tokens[0].isInteger, c.isInteger) << c.css;
  }
}

TEST(SyntaxTokenizer, IntegersEndWhereTheirUnitsEnd) {
  struct Case {
    std::string_view css;
    TokenType type;
    std::string_view value;
    std::string_view unit;
  };
  const Case cases[] = {
      {"12px", TokenType::Dimension, "12", "px"},
      {"1-x", TokenType::Dimension, "1", "-x"},
      {"1e-x", TokenType::Dimension, "1", "e-x"},
      {"1e5", TokenType::Number, "1e5", ""},
      {"1E+5%", TokenType::Percentage, "1E+5", ""},
      {"7%", TokenType::Percentage, "7", ""},
      {"3\xC3\xA9", TokenType::Dimension, "3", "\xC3\xA9"},
      {"4\\70 x", TokenType::Dimension, "4", "px"},
      {"123456789012345", TokenType::Number, "123456789012345", ""},
      {"1234567890123456px", TokenType::Dimension, "1234567890123456", "px"},
      // An exponent cut by the end is a unit; an escape after a unit is read with it.
      {"1e-", TokenType::Dimension, "1", "e-"},
      {"1p\\78", TokenType::Dimension, "1", "px"},
      {std::string_view("1p\0", 3), TokenType::Dimension, "1", "p\xEF\xBF\xBD"},
  };
  for (const Case& c : cases) {
    css::Arena arena;
    const std::vector<Token> tokens = tokensOf(c.css, arena);
    ASSERT_EQ(tokens.size(), 1u) << c.css;
    EXPECT_EQ(tokens[0].type, c.type) << c.css;
    EXPECT_EQ(tokens[0].value, c.value) << c.css;
    EXPECT_EQ(tokens[0].unit, c.unit) << c.css;
  }
}

TEST(SyntaxTokenizer, DecimalNumbersReadAsTheLibraryReadsThem) {
  // Random numbers of up to 17 digits, with and without a point, signs and exponents: the
  // tokenizer's own reading of the short ones gives the double from_chars gives.
  FixedRandom random(7);
  for (int round = 0; round < 20000; ++round) {
    std::string text = random(3) == 0 ? "-" : "";
    const std::uint32_t whole = random(19);
    const std::uint32_t decimals = random(9);
    for (std::uint32_t i = 0; i < whole; ++i) text += static_cast<char>('0' + random(10));
    if (decimals > 0 || whole == 0) {
      text += '.';
      for (std::uint32_t i = 0; i < std::max(decimals, 1u); ++i) text += static_cast<char>('0' + random(10));
    }
    if (random(5) == 0) text += "e" + std::to_string(static_cast<int>(random(40)) - 20);
    css::Arena arena;
    const std::vector<Token> tokens = tokensOf(text, arena);
    ASSERT_EQ(tokens.size(), 1u) << text;
    double expected = 0;
    std::from_chars(text.data(), text.data() + text.size(), expected);
    EXPECT_EQ(tokens[0].number, expected) << text;
  }
}

TEST(SyntaxTokenizer, UnicodeRangesAreOrdinaryTokensNow) {
  css::Arena arena;
  const std::vector<Token> tokens = tokensOf("U+1-2F", arena);
  ASSERT_EQ(tokens.size(), 3u);
  EXPECT_EQ(tokens[0].type, TokenType::Ident);
  EXPECT_EQ(tokens[1].type, TokenType::Number);
  EXPECT_EQ(tokens[1].value, "+1");
  EXPECT_EQ(tokens[2].type, TokenType::Dimension);
  EXPECT_EQ(tokens[2].unit, "F");
}

TEST(SyntaxTokenizer, EveryByteValueEndsInTokensThatCoverTheText) {
  // Each byte alone, and after a backslash, after "#", "@", "-" and inside url( and a string:
  // the tokens' sources and the comments between them must cover the text in order.
  for (int byte = 0; byte < 256; ++byte) {
    const char c = static_cast<char>(byte);
    for (const std::string& prefix : {std::string(), std::string("\\"), std::string("#"), std::string("@"),
                                      std::string("-"), std::string("url("), std::string("'")}) {
      const std::string text = prefix + c + "x";
      css::Arena arena;
      Tokenizer tokenizer(text, arena);
      std::size_t covered = 0;
      for (Token token = tokenizer.next(); token.type != TokenType::End; token = tokenizer.next()) {
        ASSERT_EQ(static_cast<std::size_t>(token.source.data() - text.data()), covered) << byte << prefix;
        ASSERT_FALSE(token.source.empty()) << byte << prefix;
        covered += token.source.size();
      }
      EXPECT_EQ(covered, text.size()) << byte << prefix;
    }
  }
}

}  // namespace
}  // namespace orv::lowering
