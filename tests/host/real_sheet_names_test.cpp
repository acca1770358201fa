// What sheets saved and written by other tools bring: closing braces of blocks that held a
// block, a UTF-8 byte-order mark, characters the ANSI code page lacks. Every record is named
// by a selector of the sheet, and the same bytes come out on every system.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "export_host.h"
#include "import_host.h"
#include "orvcss/orvcss.h"
#include "support/host_api.h"
#include "support/shared_files.h"

namespace orvtest {
namespace {

std::vector<std::u16string> namesOf(const ImportCall& call) {
  std::vector<std::u16string> names;
  if (call.code != ORV_OK) return names;
  for (const auto& record : parseBlock(call.block).records) names.push_back(record.name);
  return names;
}

bool holdsBrace(const std::u16string& name) { return name.find_first_of(u"{}") != std::u16string::npos; }

TEST(RealSheetNames, ABraceInFrontOfABlockIsNoPartOfASelector) {
  const struct {
    const char* css;
    std::vector<std::u16string> names;
  } rows[] = {
      {"p { color: red }} q { color: blue }", {u"p", u"q"}},
      {"p { a: b { c } d: e } q { color: red }", {u"p", u"q"}},
      // Text before the brace goes with it, and so does the at-rule it began.
      {"} x y } @page } p { color: red }", {u"p"}},
      {"@import url(a.css);} p { color: red }", {u"p"}},
      {"@media x { p { color: red } }} q { color: blue }", {u"q"}},
  };
  for (const auto& row : rows) EXPECT_EQ(namesOf(callImport(std::string(row.css))), row.names) << row.css;
}

TEST(RealSheetNames, AnAtRulesBlockIsPassedOverWhole) {
  const struct {
    const char* css;
    std::vector<std::u16string> names;
  } rows[] = {
      {"@media print { p { color: red } q { color: blue } } r { font-weight: bold }", {u"r"}},
      {"@keyframes k { from { opacity: 0 } 50% { opacity: .5 } to { opacity: 1 } } .x { color: red }", {u".x"}},
      {"@media a { @supports b { .x { color: red } } .y { color: blue } } .w { color: red }", {u".w"}},
      {"@font-face { font-family: \"a}b\"; src: url(x) } p { color: red }", {u"p"}},
      {"@font-face { font-family: 'a{b'; src: url(x) } p { color: red }", {u"p"}},
      {"@media x { a { content: \"\\\"}\" } } p { color: red }", {u"p"}},
      {"@media x { a { content: \"}\n } } p { color: red }", {u"p"}},
      {"@media x { /* } */ a { color: red } } p { color: red }", {u"p"}},
      {"@media x { a { color: red } /* { */ } p { color: red }", {u"p"}},
      {"p { color: red } @media x { q { color: blue }", {u"p"}},
      {"p { color: red } @media x { q { content: \"}", {u"p"}},
      {"@import url(a.css); p { color: red } @charset \"x\"; q { color: blue }", {u"p", u"q"}},
      {"p { content: \"}\"; color: red } q { color: blue }", {u"p", u"q"}},
  };
  for (const auto& row : rows) EXPECT_EQ(namesOf(callImport(std::string(row.css))), row.names) << row.css;

  // The rules outside are read as if the at-rule were not there.
  EXPECT_EQ(
      callImport(std::string("a { color: blue } @media print { a { color: black } body { font-size: 10pt } }")).block,
      callImport(std::string("a { color: blue }")).block);
}

TEST(RealSheetNames, TabsAndLineBreaksAreBlanks) {
  const ImportCall blanks = callImport(std::string("ul li, h1, h2 { font: bold 12pt Georgia; margin-left: 1cm }"));
  ASSERT_EQ(blanks.code, ORV_OK);
  EXPECT_EQ(namesOf(blanks), (std::vector<std::u16string>{u"ul li", u"h1", u"h2"}));
  for (const std::string space : {"\t", "\n", "\f", "\r", "\r\n", "\n\t\t"}) {
    const std::string css = "ul" + space + "li," + space + "h1," + space + "h2" + space + "{" + space +
                            "font:" + space + "bold" + space + "12pt" + space + "Georgia;" + space +
                            "margin-left:" + space + "1cm" + space + "}";
    EXPECT_EQ(callImport(css).block, blanks.block) << testing::PrintToString(space);
  }
  // Other control characters are still dropped.
  for (const std::string control : {"\x01", "\x0b", "\x1f", "\x7f"})
    EXPECT_EQ(namesOf(callImport("ul" + control + "li { color: red }")), (std::vector<std::u16string>{u"ulli"}))
        << testing::PrintToString(control);
}

TEST(RealSheetNames, ACommaInsideBracketsParenthesesOrQuotesSeparatesNothing) {
  const struct {
    const char* css;
    std::vector<std::u16string> names;
  } rows[] = {
      {"input:where([type=\"submit\"],[type=\"reset\"]) { color: red }",
       {u"input:where([type=\"submit\"],[type=\"reset\"])"}},
      {"a[title=\"x,y\"], b { color: red }", {u"a[title=\"x,y\"]", u"b"}},
      {"a[title='x,y'] { color: red }", {u"a[title='x,y']"}},
      {":is(h1, :not(h2, h3)) a, p { color: red }", {u":is(h1, :not(h2, h3)) a", u"p"}},
      {"a:not([x=\"]\"], b), c { color: red }", {u"a:not([x=\"]\"], b)", u"c"}},
      {"a), b { color: red }", {u"a)", u"b"}},
      // One never closed keeps the rest of the group together.
      {"a:is(b, c { color: red }", {u"a:is(b, c"}},
      {"a, b[x, c { color: red }", {u"a", u"b[x, c"}},
  };
  for (const auto& row : rows) EXPECT_EQ(namesOf(callImport(std::string(row.css))), row.names) << row.css;
}

TEST(RealSheetNames, TextWithTheUtf8MarkIsReadAsUtf8) {
  // Each text imports as its UTF-16 form does; names come back in the ANSI code page (1252),
  // where a character it lacks, an invalid byte's U+FFFD among them, becomes "?".
  const struct {
    const char* utf8;
    std::u16string wide;
    std::vector<std::u16string> names;
  } rows[] = {
      {".caf\xC3\xA9 { font-family: Caf\xC3\xA9; color: red }",
       u".caf\u00E9 { font-family: Caf\u00E9; color: red }",
       {u".caf\u00E9"}},
      {"p.stra\xC3\x9F"
       "e, p.\xE2\x82\xAC { color: red }",
       u"p.stra\u00DFe, p.\u20AC { color: red }",
       {u"p.stra\u00DFe", u"p.\u20AC"}},
      // Each unit of a surrogate pair becomes a default character.
      {".a\xF0\x9F\x98\x80 { color: red }", u".a\U0001F600 { color: red }", {u".a??"}},
      {".x\xE9y, .z\xE2\x82 { color: red }", u".x\uFFFDy, .z\uFFFD { color: red }", {u".x?y", u".z?"}},
      // An overlong form, a surrogate or a value beyond U+10FFFF: the lead goes with its second
      // byte, the bytes after stand alone; bytes that begin nothing stand alone.
      {"o\xE0\x80\x80, s\xED\xA0\x80, r\xF4\x90\x80\x80, c\xC0\xC1\xFF { color: red }",
       u"o\uFFFD\uFFFD, s\uFFFD\uFFFD, r\uFFFD\uFFFD\uFFFD, c\uFFFD\uFFFD\uFFFD { color: red }",
       {u"o??", u"s??", u"r???", u"c???"}},
      {".\xE3\x81\x82 { color: red }", u".\u3042 { color: red }", {u".?"}},
      {"p { color: red } .end\xE2", u"p { color: red } .end\uFFFD", {u"p"}},
  };
  for (const auto& row : rows) {
    const ImportCall marked = callImport("\xEF\xBB\xBF" + std::string(row.utf8));
    ASSERT_EQ(marked.code, ORV_OK) << row.utf8;
    EXPECT_EQ(namesOf(marked), row.names) << row.utf8;
    const std::vector<std::uint8_t> wide = utf16Text(row.wide);
    EXPECT_EQ(marked.block, callImport(wide.data()).block) << row.utf8;
  }
  // Without the mark the same bytes are text in the ANSI code page.
  EXPECT_EQ(namesOf(callImport(std::string(".caf\xC3\xA9 { color: red }"))),
            (std::vector<std::u16string>{u".caf\u00C3\u00A9"}));
}

TEST(RealSheetNames, ALeadingUtf8ByteOrderMarkIsNoPartOfTheText) {
  const std::string sheet = "html { color: red } p { font-weight: bold }";
  const ImportCall marked = callImport("\xEF\xBB\xBF" + sheet);
  ASSERT_EQ(marked.code, ORV_OK);
  EXPECT_EQ(marked.block, callImport(sheet).block);

  void* handle = nullptr;
  EXPECT_EQ(Orv_Import(nullptr, nullptr, "\xEF\xBB\xBF", &handle, nullptr, nullptr), ORV_BAD_INPUT)
      << "the mark alone is an empty text";
  EXPECT_EQ(handle, nullptr);
  // Only a mark at the very start is dropped: elsewhere, and cut short, its bytes are text.
  EXPECT_EQ(namesOf(callImport(std::string("p { color: red } \xEF\xBB\xBFq { color: blue }"))),
            (std::vector<std::u16string>{u"p", u"\u00EF\u00BB\u00BFq"}));
  EXPECT_EQ(namesOf(callImport(std::string("\xEF\xBBq { color: blue }"))),
            (std::vector<std::u16string>{u"\u00EF\u00BBq"}));
}

TEST(RealSheetNames, CharactersTheCodePageLacksBecomeItsDefaultCharacter) {
  // A best fit would read the fullwidth "{" as a real one and make a record named "a".
  const std::vector<std::uint8_t> wide = utf16Text(u"a\uFF5B{ color: red }");
  EXPECT_EQ(namesOf(callImport(wide.data())), (std::vector<std::u16string>{u"a?"}));

  // A best fit would write "AAB" for the first and "#" for the second, which export refuses.
  const MemoryExport call =
      exportToMemory(documentOf({firstStyle(), emphasisStyle(u"A\u0100B").bytes(), emphasisStyle(u"\uFF03x").bytes()}));
  ASSERT_EQ(call.code, ORV_OK);
  EXPECT_EQ(call.text(), "A?B {\r\n\tfont-style: italic;\r\n}\r\n?x {\r\n\tfont-style: italic;\r\n}\r\n");
}

// Every sheet of the corpus, read whole.
std::vector<std::pair<std::string, std::string>> corpusSheets() {
  std::vector<std::pair<std::string, std::string>> sheets;
  for (const auto& entry : std::filesystem::directory_iterator(kSharedCorpus)) {
    if (entry.path().extension() != ".css") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    sheets.emplace_back(entry.path().filename().string(), text.str());
  }
  return sheets;
}

// The sheet with a rule placed at the start of the block of every @media, @supports, @keyframes
// and @font-face.
std::string withRuleInsideAtRules(const std::string& sheet, const std::string& rule) {
  std::string marked;
  std::size_t copied = 0;
  for (std::size_t at = sheet.find('@'); at != std::string::npos; at = sheet.find('@', at + 1)) {
    const std::string_view name = std::string_view(sheet).substr(at);
    if (!(name.starts_with("@media") || name.starts_with("@supports") || name.find("keyframes") < 12 ||
          name.starts_with("@font-face")))
      continue;
    const std::size_t open = sheet.find_first_of("{;}", at);
    if (open == std::string::npos || sheet[open] != '{') continue;
    marked.append(sheet, copied, open + 1 - copied).append(rule);
    copied = open + 1;
  }
  return marked.append(sheet, copied);
}

TEST(RealSheetNames, NoRecordOfTheCorpusComesFromInsideAnAtRule) {
  ORVTEST_NEED_DIRECTORY(kSharedCorpus);
  const auto sheets = corpusSheets();
  int sheetsWithAtRules = 0;
  for (const auto& [name, sheet] : sheets) {
    const ImportCall call = callImport(sheet);
    ASSERT_EQ(call.code, ORV_OK) << name;
    for (const std::u16string& record : namesOf(call)) {
      const bool keyframe = record == u"from" || record == u"to" ||
                            (!record.empty() && record.back() == u'%' &&
                             record.find_first_not_of(u"0123456789.%") == std::u16string::npos);
      EXPECT_FALSE(keyframe) << name << ": " << std::string(record.begin(), record.end());
    }
    // A rule inside each at-rule's block changes nothing: the blocks are passed over whole.
    const std::string marked = withRuleInsideAtRules(sheet, " .orv-inside-an-at-rule { color: red } ");
    if (marked == sheet) continue;
    ++sheetsWithAtRules;
    const ImportCall markedCall = callImport(marked);
    ASSERT_EQ(markedCall.code, ORV_OK) << name;
    EXPECT_TRUE(markedCall.block == call.block) << name << ": a rule inside an at-rule changed the records";
  }
  EXPECT_GT(sheetsWithAtRules, 0);
}

TEST(RealSheetNames, NoRecordOfTheCorpusHoldsABrace) {
  ORVTEST_NEED_DIRECTORY(kSharedCorpus);
  const auto sheets = corpusSheets();
  for (const auto& [name, sheet] : sheets) {
    const ImportCall call = callImport(sheet);
    ASSERT_EQ(call.code, ORV_OK) << name;
    for (const std::u16string& record : namesOf(call))
      EXPECT_FALSE(holdsBrace(record)) << name << ": " << std::string(record.begin(), record.end());
  }
}

}  // namespace
}  // namespace orvtest
