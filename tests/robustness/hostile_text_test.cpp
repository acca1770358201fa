// Style sheets written to break a reader: cut-off constructs, numbers beyond every range,
// every byte value, long tokens and long runs of separators. Each goes through the fuzz
// targets' checks as 8-bit text, as UTF-16 in both byte orders, through the round trip and
// through the lowering.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "checked_call.h"
#include "properties/call_checks.h"
#include "properties/targets.h"

namespace orvrobust {
namespace {

// Joins the copies with nothing between them, so a piece brings its own separator and the last
// copy keeps it: "Arial, " needs a final "serif" after it. A count of 0 gives an empty string.
std::string repeated(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

// One sheet and the words that name it in a failure. A row holds no expected result, because the
// test asks only that the targets' checks hold.
struct Row {
  const char* what;
  std::string css;
};

// Builds the sheets afresh on each call and hands them over by value, so a view into a row's text
// lasts only as long as the returned vector.
std::vector<Row> hostileSheets() {
  std::string everyByte = "p.";
  // Counting from 1 keeps the zero byte out. The run also holds braces, quotes and semicolons, so
  // the selector is broken off before the block appended below.
  for (int byte = 1; byte < 256; ++byte) everyByte += static_cast<char>(byte);
  everyByte += " { color: red }";
  std::string everyByteInValues;
  for (int byte = 1; byte < 256; ++byte) {
    // Three copies let one byte act as a word, a number or a colour: byte 51, the digit 3, gives
    // "margin: 333pt" and "color: #333". Byte 125 is a closing brace and ends its rule early,
    // which leaves the other declarations outside it.
    const std::string value(3, static_cast<char>(byte));
    everyByteInValues += "s" + std::to_string(byte) + " { font-family: " + value + "; margin: " + value +
                         "pt; color: #" + value + "; list-style-type: " + value + " }\n";
  }
  // Far more digits than the 20 of the largest 64-bit integer, yet still finite as a double.
  const std::string huge = "99999999999999999999999999999999999999999999999999";
  // Some short rows are large once worked out: forty :is() lists of two multiply to 2^40
  // selectors, and 1638.4pt is 32768 twentieths of a point, one past the signed 16-bit maximum.
  // Nested blocks, rules, conditions, :is() lists and fallbacks close every level they open, so
  // depth is the strain there; the nested parentheses stay open.
  return {
      {"a selector alone", "p"},
      {"an open block", "p {"},
      {"an open declaration", "p { color"},
      {"an open value", "p { color: "},
      {"a colon alone", "p { : }"},
      {"a value without a name", "p { : red }"},
      {"a name without a value", "p { color: }"},
      {"an unclosed comment", "p { color: red } /* and then"},
      {"a comment closing itself", "/*/ p { color: red } /*/"},
      {"comment markers at the end", "p { color: red } <!--"},
      {"braces only", "{}{}{}}}}{{{"},
      {"semicolons only", repeated(";", 10000)},
      {"an at sign alone", "@"},
      {"an at-rule without end", "@media print { p { color: red"},
      {"nested blocks", repeated("a { ", 2000) + repeated("} ", 2000)},
      {"every byte in a selector", everyByte},
      {"every byte in values", everyByteInValues},
      {"refused characters in selectors", "p#a { color: red } p/b { color: red } p\\c { color: red }"},
      {"huge lengths", "p { margin: " + huge + "pt -" + huge + "in; text-indent: " + huge + "px; line-height: " + huge +
                           "%; font-size: " + huge + "cm; padding: -" + huge + "mm }"},
      {"lengths just past 16 bits",
       "p { margin-left: 1638.4pt; margin-right: -1638.45pt; text-indent: 32768px; "
       "line-height: 32768pt; font-size: 3276.8pt; border-width: 65536px }"},
      {"lengths below every unit", "p { margin: 0.00000000000000000001pt; font-size: -0pt; line-height: -.0% }"},
      {"malformed numbers", "p { margin: 1.2.3.4pt ..pt -.pt -pt 1e999pt; font-size: +-3pt; line-height: --1 }"},
      {"huge colour parts", "p { color: rgb(" + huge + ", -" + huge + ", 1e308); background-color: #" + huge +
                                "; border-color: rgb(300%, -1%, 50.5.5%) }"},
      {"huge integers", "p { font-weight: " + huge + "; z-index: -" + huge + "; widows: " + huge + "; orphans: -" +
                            huge + "; opacity: " + huge + " }"},
      {"a face name of 40000 characters", "p { font-family: '" + std::string(40000, 'F') + "' }"},
      {"ten thousand font families", "p { font-family: " + repeated("Arial, ", 10000) + "serif }"},
      {"ten thousand shorthand parts",
       "p { margin: " + repeated("1pt ", 10000) + "; border: " + repeated("solid 1px red ", 3000) + " }"},
      {"ten thousand declarations", "p { " + repeated("color: red; margin-left: 1pt; ", 5000) + "}"},
      {"ten thousand selectors in a group",
       [] {
         // Every name differs, from s0 to s9999, so the group cannot shrink by dropping
         // duplicates; the next row repeats one name instead.
         std::string group;
         for (int i = 0; i < 10000; ++i) group += "s" + std::to_string(i) + ", ";
         return group + "p { color: red }";
       }()},
      {"one selector ten thousand times", repeated("p, ", 10000) + "p { color: red }"},
      {"a value of 100000 characters", "p { color: " + std::string(100000, 'r') + " }"},
      {"a property name of 100000 characters", "p { " + std::string(100000, 'c') + ": red }"},
      {"ten thousand nested rules", repeated(".n { color: red; ", 10000) + repeated("} ", 10000)},
      {"ten thousand nested conditions",
       repeated("@media print { ", 10000) + ".a { color: red }" + repeated("} ", 10000)},
      {"a chain of ten thousand references",
       [] {
         // The last link, --v9999, refers to --v10000, which is never defined, so following the
         // chain from --v0 ends at a missing value.
         std::string chain = ":root {";
         for (int i = 0; i < 10000; ++i)
           chain += " --v" + std::to_string(i) + ": var(--v" + std::to_string(i + 1) + ");";
         return chain + " } p { color: var(--v0) }";
       }()},
      {"references doubling sixty times",
       [] {
         // Each property names the one before it twice: --d1 stands for two x, --d2 for four and
         // --d59 for 2^59. A full expansion could not finish, though the sheet itself stays small.
         std::string doubling = ":root { --d0: x;";
         for (int i = 1; i < 60; ++i)
           doubling += " --d" + std::to_string(i) + ": var(--d" + std::to_string(i - 1) + ") var(--d" +
                       std::to_string(i - 1) + ");";
         return doubling + " } p { margin: var(--d59) }";
       }()},
      {"a cycle of references", ":root { --a: var(--b); --b: var(--c); --c: var(--a) } p { color: var(--a) }"},
      {"forty :is() lists of two", repeated(":is(.a, .b)", 40) + " { color: red }"},
      {"nested :is() lists", repeated(":is(.a, ", 2000) + ".b" + repeated(")", 2000) + " { color: red }"},
      {"nested fallbacks", "p { color: " + repeated("var(--x, ", 5000) + "red" + repeated(")", 5000) + " }"},
      {"ten thousand nested parentheses", "@media " + repeated("(", 10000) + " { p { color: red } }"},
  };
}

// The units a UTF-16 target reads: each byte widened to the unit of the same number.
std::vector<std::uint8_t> widened(const std::string& text) {
  // The low byte comes first and no byte order mark is added: "p" becomes 0x70 0x00. Bytes above
  // 127 become units of the same number and are not decoded as UTF-8.
  std::vector<std::uint8_t> units;
  for (const char c : text) {
    units.push_back(static_cast<std::uint8_t>(c));
    units.push_back(0);
  }
  return units;
}

TEST(HostileText, EveryTargetKeepsItsChecksOnHostileStyleSheets) {
  int calls = 0;
  for (const Row& row : hostileSheets()) {
    // Both views borrow their bytes, from the row and from the widened copy, so these must outlive
    // the runs below.
    const orv::ByteView text(row.css.data(), row.css.size());
    const std::vector<std::uint8_t> wide = widened(row.css);
    for (const char* name : {"import_ansi", "roundtrip", "import_utf16", "lower"}) {
      SCOPED_TRACE(std::string(row.what) + ", " + name);
      // The pointer is used at once, so a name added to the list must be one that findTarget
      // knows.
      const orvfuzz::Target* target = orvfuzz::findTarget(name);
      // The std::string makes this compare characters, not pointers.
      const bool wideInput = target->name == std::string("import_utf16");
      // A violation is recorded as a failure and the loop goes on to the next target, so one bad
      // sheet does not hide others.
      checksHold([&] { target->run(wideInput ? orv::ByteView(wide.data(), wide.size()) : text); });
      // Counts runs whose checks failed as well.
      ++calls;
    }
  }
  std::printf("hostile style sheets: %d target runs\n", calls);
  RecordProperty("hostile_sheet_runs", calls);
}

}  // namespace
}  // namespace orvrobust
