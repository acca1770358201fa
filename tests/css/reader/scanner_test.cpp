/*
 * Records the pieces a Scanner cuts a style sheet text into, each with the state the scanner stops
 * in, and compares the sequence with an expected one. Scan drives it: load the text, set the state
 * to look for a selector, then call ScanNext until the end is reached, setting the state back
 * after each finished block. The state therefore carries the control flow between calls, and the
 * table checks it together with the token. A second, small test covers the empty text, which is
 * refused at loading.
 */
#include "css/reader/scanner.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace orv::css {
namespace {

struct Piece {
  // A copy of its own, so the piece stays valid through later ScanNext calls and after the scanner
  // in Scan is gone.
  std::string token;
  ReaderState state;
  // Comparing member by member is what lets EXPECT_EQ compare whole vectors of pieces.
  bool operator==(const Piece&) const = default;
};

// GoogleTest picks this up to print a failed comparison; the state appears as its number.
std::ostream& operator<<(std::ostream& out, const Piece& piece) {
  return out << "{\"" << piece.token << "\", " << static_cast<int>(piece.state) << "}";
}

// Drives the scanner the way the rule parser does and records every piece it leaves. The text
// is read from a copy of exactly its size, so that the sanitizers see a read past its end.
std::vector<Piece> Scan(const std::string& text) {
  Scanner scanner;
  std::vector<Piece> pieces;
  // The copy has no terminating zero, so the scanner has to rely on the length it is given. It
  // must stay alive for the whole loop.
  const auto copy = std::make_unique<char[]>(text.size());
  std::memcpy(copy.get(), text.data(), text.size());
  // An empty text is refused, and the result is then an empty list, not a list with one empty
  // piece.
  if (!scanner.LoadInput(std::string_view(copy.get(), text.size()))) return pieces;
  scanner.setState(ReaderState::ScanSelector);
  // The end is tested only after a piece is recorded, and a piece may finish exactly at the end:
  // "td{" gives its selector and no block piece.
  do {
    scanner.ScanNext();
    pieces.push_back({std::string(scanner.token()), scanner.state()});
    // Only a finished block needs the reset. After SelectorReady or AtRule the state must stay as
    // it is, since it tells the next ScanNext to read a block or to pass over one.
    if (scanner.state() == ReaderState::BlockReady) scanner.setState(ReaderState::ScanSelector);
  } while (!scanner.AtEnd());
  return pieces;
}

// A piece left in this state led to no block: an at-rule closed by ";", or what remained when the
// input ended, as with "td" alone.
constexpr ReaderState kScan = ReaderState::ScanSelector;
constexpr ReaderState kSel = ReaderState::SelectorReady;
constexpr ReaderState kBlock = ReaderState::BlockReady;
// Reached when "{" follows text holding an "@", and also when the input ends inside an at-rule, as
// in "@charset x".
constexpr ReaderState kAt = ReaderState::AtRule;

TEST(Scanner, EmptyTextIsNotLoaded) {
  Scanner scanner;
  EXPECT_FALSE(scanner.LoadInput(""));
  // A scanner whose load was refused counts as being at its end.
  EXPECT_TRUE(scanner.AtEnd());
}

TEST(Scanner, PiecesAndStates) {
  struct Case {
    const char* name;
    std::string text;
    // The number of pieces is checked along with their content.
    std::vector<Piece> pieces;
  };
  // The two kinds of block end differently. An ordinary block ends at the first "}", even inside
  // quotes, so "p{content:\"}\";a:b}" gives the token up to the quote, and the rest is scanned as
  // selector text until the stray brace drops it. An at-rule's block runs to the brace that
  // balances its opening one, with braces in strings and comments not counted, and leaves an empty
  // token: "@media a { p {c:d} }} q" ends at the second "}", and the third is a stray one.
  const Case cases[] = {
      {"selector and block", "td { color: red }", {{"td ", kSel}, {"color: red ", kBlock}}},
      {"comment before brace", "td/* c */{color:red}", {{"td", kSel}, {"color:red", kBlock}}},
      {"comment in block", "td{color:/* x */red}", {{"td", kSel}, {"color:red", kBlock}}},
      {"empty and adjacent comments", "a/**/b/* x */ /* y */c{}", {{"ab c", kSel}, {"", kBlock}}},
      {"star shared by open and close", "a/*/b{x}", {{"ab", kSel}, {"x", kBlock}}},
      {"star-slash inside comment ends it", "a/* * / **/b{x}", {{"ab", kSel}, {"x", kBlock}}},
      {"leading comment keeps blank", "/* c */ td{x}", {{" td", kSel}, {"x", kBlock}}},
      {"unclosed comment", "p{a:b/* never", {{"p", kSel}, {"a:b", kBlock}}},
      {"comment directly before close brace", "p{a:b/*x*/}", {{"p", kSel}, {"a:b}", kBlock}}},
      {"open marker at start", "<!--td{x}", {{"td", kSel}, {"x", kBlock}}},
      {"open marker then blank", "<!-- td{x}", {{" td", kSel}, {"x", kBlock}}},
      {"close marker with room", "-->td{x}", {{"td", kSel}, {"x", kBlock}}},
      {"close marker in last four", "td{x}-->", {{"td", kSel}, {"x", kBlock}, {"-->", kScan}}},
      {"close marker with four left", "td{x}-->a", {{"td", kSel}, {"x", kBlock}, {"-->a", kScan}}},
      {"close marker with five left", "td{x}-->ab", {{"td", kSel}, {"x", kBlock}, {"ab", kScan}}},
      {"open marker in block", "p{<!--a:b}", {{"p", kSel}, {"a:b", kBlock}}},
      {"open marker with one character after it", "<!--a", {{"a", kScan}}},
      {"comment after leading marker", "<!--/*x*/td{}", {{"td", kSel}, {"", kBlock}}},
      {"comment right after inner marker kept", "a<!--/*x*/b{}", {{"a/*x*/b", kSel}, {"", kBlock}}},
      {"import at-rule", "@import url(x.css);td{a:b}", {{"@import url(x.css)", kScan}, {"td", kSel}, {"a:b", kBlock}}},
      {"brace after import swallowed", "@import x;}td{a:b}", {{"@import x", kScan}, {"td", kSel}, {"a:b", kBlock}}},
      {"media block passed over whole",
       "@media print { p {a:b} h1 {c:d} } em {e:f}",
       {{"@media print ", kAt}, {"", kBlock}, {"em ", kSel}, {"e:f", kBlock}}},
      {"nested blocks inside an at-rule's block",
       "@media a { @supports b { .x {c:d} } .y {e:f} } .w {g:h}",
       {{"@media a ", kAt}, {"", kBlock}, {".w ", kSel}, {"g:h", kBlock}}},
      {"quoted braces in an at-rule's block",
       "@font-face { a: \"}\"; b: '{' } p {c:d}",
       {{"@font-face ", kAt}, {"", kBlock}, {"p ", kSel}, {"c:d", kBlock}}},
      {"escaped quote stays in its string",
       "@x { a: \"\\\"}\" } p {c:d}",
       {{"@x ", kAt}, {"", kBlock}, {"p ", kSel}, {"c:d", kBlock}}},
      {"escaped backslash before a closing quote",
       "@x { a: \"\\\\\" } p {c:d}",
       {{"@x ", kAt}, {"", kBlock}, {"p ", kSel}, {"c:d", kBlock}}},
      {"a line break ends a string left open",
       "@x { a: \"{\n} p {c:d}",
       {{"@x ", kAt}, {"", kBlock}, {"p ", kSel}, {"c:d", kBlock}}},
      {"a string left open at the end of the input", "@x { a: \"}", {{"@x ", kAt}, {"", kBlock}}},
      {"braces in comments in an at-rule's block",
       "@x { /* } */ a {b:c} /*{*/ } p {c:d}",
       {{"@x ", kAt}, {"", kBlock}, {"p ", kSel}, {"c:d", kBlock}}},
      {"a quote in a comment opens no string",
       "@x { /* \" */ } p {c:d}",
       {{"@x ", kAt}, {"", kBlock}, {"p ", kSel}, {"c:d", kBlock}}},
      {"a comment mark in a string opens no comment",
       "@x { a: \"/*\" } p {c:d}",
       {{"@x ", kAt}, {"", kBlock}, {"p ", kSel}, {"c:d", kBlock}}},
      {"at-rule block never closed", "@media a { p {c:d} q {e:f", {{"@media a ", kAt}, {"", kBlock}}},
      {"at-rule block ends right after its brace", "@media a {", {{"@media a ", kAt}}},
      {"stray brace after an at-rule's block dropped",
       "@media a { p {c:d} }} q {e:f}",
       {{"@media a ", kAt}, {"", kBlock}, {" q ", kSel}, {"e:f", kBlock}}},
      {"quotes count only in an at-rule's block",
       "p {a:\"} q {b:c}",
       {{"p ", kSel}, {"a:\"", kBlock}, {"q ", kSel}, {"b:c", kBlock}}},
      {"at-rule to end of input", "@charset x", {{"@charset x", kAt}}},
      {"stray semicolon drops text before it", "junk; td{a:b}", {{" td", kSel}, {"a:b", kBlock}}},
      {"brace outside block dropped", "}td{a:b}", {{"td", kSel}, {"a:b", kBlock}}},
      {"brace outside block drops the text before it", "x y } td{a:b}", {{" td", kSel}, {"a:b", kBlock}}},
      {"brace outside block drops the at-rule mark", "@x } td{a:b}", {{" td", kSel}, {"a:b", kBlock}}},
      {"at-rule without block after a dropped brace",
       "a } @x;td{a:b}",
       {{" @x", kScan}, {"td", kSel}, {"a:b", kBlock}}},
      {"stray semicolon after a dropped at-rule mark", "@x } y;td{a:b}", {{"td", kSel}, {"a:b", kBlock}}},
      {"line feed after comma", "td,\nth{x}", {{"td, th", kSel}, {"x", kBlock}}},
      {"line feed alone separates", "td\nth{x}", {{"td th", kSel}, {"x", kBlock}}},
      {"tab, line feed, form feed, carriage return read as blanks",
       "a\tb\nc\fd\re{f:\tg\r\nh}",
       {{"a b c d e", kSel}, {"f: g  h", kBlock}}},
      {"other control characters dropped",
       "t\x01\x0b"
       "d{a\x7f:\x1b"
       "b}",
       {{"td", kSel}, {"a:b", kBlock}}},
      {"line break after a comment read as a blank", "a/*x*/\nb{c/*y*/\nd}", {{"a b", kSel}, {"c d", kBlock}}},
      {"high bytes kept", "t\xe9{a:\xff}", {{"t\xe9", kSel}, {"a:\xff", kBlock}}},
      {"quoted brace ends block", "p{content:\"}\";a:b}", {{"p", kSel}, {"content:\"", kBlock}, {"", kScan}}},
      {"open brace inside block is text", "p{a{b}", {{"p", kSel}, {"a{b", kBlock}}},
      {"end right after open brace", "td{", {{"td", kSel}}},
      {"end inside block", "td{a:b", {{"td", kSel}, {"a:b", kBlock}}},
      {"blank block", "p{   }", {{"p", kSel}, {"", kBlock}}},
      {"whitespace only", " \n\t ", {{"", kScan}}},
      {"text without block dropped", "td", {{"td", kScan}}},
  };
  for (const Case& c : cases) {
    // A failed row does not stop the loop, so one run reports all the rows that differ.
    EXPECT_EQ(Scan(c.text), c.pieces) << c.name;
  }
}

}  // namespace
}  // namespace orv::css
