// What sheets saved and written by other tools bring: closing braces of blocks that held a
// block, a UTF-8 byte-order mark, characters the ANSI code page lacks. Every record is named
// by a selector of the sheet, and the same bytes come out on every system.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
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
      {"@media print { p { color: red } q { color: blue } } r { font-weight: bold }", {u"q", u"r"}},
      {"p { color: red }} q { color: blue }", {u"p", u"q"}},
      {"@media a { @supports b { .x { color: red } .y { color: blue } } .z { color: green } } .w { color: red }",
       {u".y", u".z", u".w"}},
      {"p { a: b { c } d: e } q { color: red }", {u"p", u"q"}},
      {"@keyframes k { from { opacity: 0 } to { opacity: 1 } } .x { color: red }", {u"to", u".x"}},
      // Text before the brace goes with it, and so does the at-rule it began.
      {"} x y } @page } p { color: red }", {u"p"}},
      {"@import url(a.css);} p { color: red }", {u"p"}},
  };
  for (const auto& row : rows) EXPECT_EQ(namesOf(callImport(std::string(row.css))), row.names) << row.css;

  // The style after the at-rule is the one of its own rule, as if the at-rule were not there.
  EXPECT_EQ(
      callImport(std::string("@media print { p { color: red } q { color: blue } } r { font-weight: bold }")).block,
      callImport(std::string("q { color: blue } r { font-weight: bold }")).block);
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

TEST(RealSheetNames, NoRecordOfTheCorpusHoldsABrace) {
  const std::filesystem::path& corpus = kSharedCorpus;
  ORVTEST_NEED_DIRECTORY(corpus);
  int sheets = 0;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    if (entry.path().extension() != ".css") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const ImportCall call = callImport(text.str());
    ASSERT_EQ(call.code, ORV_OK) << entry.path();
    for (const std::u16string& name : namesOf(call))
      EXPECT_FALSE(holdsBrace(name)) << entry.path() << ": " << std::string(name.begin(), name.end());
    ++sheets;
  }
  EXPECT_GT(sheets, 0);
}

}  // namespace
}  // namespace orvtest
